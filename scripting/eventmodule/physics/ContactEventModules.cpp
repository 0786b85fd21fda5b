/*
 * Describes the collision and trigger modules, collects an object's colliders by kind, and turns
 * trigger callbacks into events. A trigger callback must pass the enabled check and the kind
 * filter before its collider is stored as the actor and the event is raised.
 */
#include "scripting/eventmodule/physics/CollisionEventModule.h"
#include "scripting/eventmodule/physics/TriggerEventModule.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::EventModule::Physics {

void CollisionEventModule::describe(Platform::Serialization::TypeBuilder<CollisionEventModule>& type) {
    type.abstractType();
}

void TriggerEventModule::describe(Platform::Serialization::TypeBuilder<TriggerEventModule>& type) {
    type.abstractType()
        .field("onlyTrigger", &TriggerEventModule::onlyTrigger)
        .field("onlyCollider", &TriggerEventModule::onlyCollider);
}

namespace {
std::vector<Platform::Collider*> collidersOf(const Platform::SceneObject& object, bool triggers) {
    std::vector<Platform::Collider*> found;
    for (Platform::Collider* collider : object.getComponents<Platform::Collider>()) {
        if (collider->isTrigger() == triggers) {
            found.push_back(collider);
        }
    }
    return found;
}
} // namespace

std::vector<Platform::Collider*> CollisionEventModule::getColliders() const {
    return collidersOf(sceneObject(), false);
}

std::vector<Platform::Collider*> TriggerEventModule::getTriggers() const {
    return collidersOf(sceneObject(), true);
}

bool TriggerEventModule::accepts(bool onlyTrigger, bool onlyCollider, bool otherIsTrigger) {
    if (!onlyTrigger && !onlyCollider) {
        return true;
    }
    if (onlyTrigger && !onlyCollider) {
        return otherIsTrigger;
    }
    // This is the default setting: a solid collider passes and a trigger is refused.
    if (onlyCollider && !onlyTrigger) {
        return !otherIsTrigger;
    }
    // Both flags are set here, and no collider is of both kinds, so nothing passes.
    return false;
}

void TriggerEventModule::onTrigger(Platform::Collider& other) {
    if (!enabled() || !accepts(onlyTrigger, onlyCollider, other.isTrigger())) {
        return;
    }
    // Stored before raise(), so getOther() already answers with this collider when the event goes
    // out. A refused callback returns earlier and leaves the previous actor in place.
    actor = Platform::Ref<Platform::Collider>(other);
    raise();
}

} // namespace Tessaro::EventModule::Physics
