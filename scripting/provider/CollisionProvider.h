#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/physics/Collider.h"

namespace Tessaro::Provider {

// Hands the last contact record of an event module on; nullptr until it has raised.
class CollisionProvider : public BehaviourBase {
public:
    virtual const Platform::Collision* getCollision() = 0;
};

} // namespace Tessaro::Provider
