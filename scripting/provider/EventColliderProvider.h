/*
 * Picks one of two event modules by flag and returns the collider of its last event. Nothing is
 * kept here, so the answer follows the chosen module.
 */
#pragma once

#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "scripting/eventmodule/physics/CollisionEventModule.h"
#include "scripting/eventmodule/physics/TriggerEventModule.h"
#include "scripting/provider/ColliderProvider.h"

namespace Tessaro::Provider {

// The trigger module's collider when `trigger` is set (it wins), else the collision module's.
class EventColliderProvider : public ColliderProvider {
public:
    Platform::Ref<EventModule::Physics::TriggerEventModule> triggerEventModule;
    Platform::Ref<EventModule::Physics::CollisionEventModule> collisionEventModule;
    bool trigger = true;
    bool collision = false;

    static void describe(Platform::Serialization::TypeBuilder<EventColliderProvider>& type);

    Platform::Collider* getCollider() override {
        // Only the chosen reference is read, so with the default flags the collision module can
        // stay unset.
        if (trigger) {
            return triggerEventModule.require().getOther();
        }
        if (collision) {
            return collisionEventModule.require().getOther();
        }
        // With both flags off there is no source, and callers get null as they do before a first
        // event.
        return nullptr;
    }
};

} // namespace Tessaro::Provider
