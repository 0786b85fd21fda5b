/*
 * Connects an event module to a collision particle effector. The listener added on creation calls
 * startEffect, which looks up the contact at that moment, since the event itself carries none.
 */
#include "scripting/effector/EventModuleCollisionParticleEffectorAdapter.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Effector {

void EventModuleCollisionParticleEffectorAdapter::describe(
    Platform::Serialization::TypeBuilder<EventModuleCollisionParticleEffectorAdapter>& type) {
    type.field("collisionEventModule", &EventModuleCollisionParticleEffectorAdapter::collisionEventModule)
        .field("eventModule", &EventModuleCollisionParticleEffectorAdapter::eventModule)
        .field("collisionParticleEffector", &EventModuleCollisionParticleEffectorAdapter::collisionParticleEffector)
        .operation("startEffect", &EventModuleCollisionParticleEffectorAdapter::startEffect);
}

// eventModule has to be set before this runs, because it is used here at once.
void EventModuleCollisionParticleEffectorAdapter::onCreate() {
    eventListener_ = eventModule->getEvent().addListener(*this, [this] { startEffect(); });
}

void EventModuleCollisionParticleEffectorAdapter::startEffect() {
    // Without a stored contact the effector is not started, so it raises neither onStart nor
    // onFinish.
    if (const Platform::Collision* collision = collisionEventModule->getCollision()) {
        collisionParticleEffector->startEffect(*collision);
    }
}

} // namespace Tessaro::Effector
