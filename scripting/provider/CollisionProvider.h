#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/physics/Collider.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Provider {

// Hands the last contact record of an event module on; nullptr until it has raised.
class CollisionProvider : public BehaviourBase {
public:
    static void describe(Platform::Serialization::TypeBuilder<CollisionProvider>& type);

    virtual const Platform::Collision* getCollision() = 0;
};

} // namespace Tessaro::Provider
