/*
 * Applies each presence change to a newly built list of colliders, so exclusions edited at run
 * time count from the next change on.
 */
#pragma once

#include "platform/physics/Collider.h"
#include "platform/serialization/Describe.h"
#include "scripting/presence/Enabler.h"
#include "scripting/presence/PresenceSwitch.h"

namespace Tessaro {

// Switches an object's colliders (and its children's) on and off together.
class PhysicalPresenceEnabler : public Enabler {
public:
    // When false, only colliders on the object itself are switched.
    bool includeChildren = true;
    std::vector<Platform::Ref<Platform::Collider>> colliderExclusions;

    static void describe(Platform::Serialization::TypeBuilder<PhysicalPresenceEnabler>& type);

    std::vector<Platform::Collider*> getColliders() const {
        return presenceComponents(sceneObject(), includeChildren, colliderExclusions);
    }
    void doOnEnabledChange() override {
        for (Platform::Collider* collider : getColliders()) {
            // Sets the collider's component flag through the base class; `enabled` here is the
            // presence state from Enabler.
            collider->Component::setEnabled(enabled);
        }
    }
};

} // namespace Tessaro
