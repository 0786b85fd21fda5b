#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/physics/Collider.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Provider {

// Hands the last collider of an event module to effects and conditions; nullptr until it has raised.
class ColliderProvider : public BehaviourBase {
public:
    static void describe(Platform::Serialization::TypeBuilder<ColliderProvider>& type);

    virtual Platform::Collider* getCollider() = 0;
};

} // namespace Tessaro::Provider
