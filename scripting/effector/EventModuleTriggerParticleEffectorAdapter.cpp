/*
 * Connects an event module to a trigger particle effector. When the event fires, the listener
 * added on creation fetches the intruder from the trigger module and starts the effector with it.
 */
#include "scripting/effector/EventModuleTriggerParticleEffectorAdapter.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Effector {

void EventModuleTriggerParticleEffectorAdapter::describe(
    Platform::Serialization::TypeBuilder<EventModuleTriggerParticleEffectorAdapter>& type) {
    type.field("triggerEventModule", &EventModuleTriggerParticleEffectorAdapter::triggerEventModule)
        .field("eventModule", &EventModuleTriggerParticleEffectorAdapter::eventModule)
        .field("triggerParticleEffector", &EventModuleTriggerParticleEffectorAdapter::triggerParticleEffector)
        .operation("startEffect", &EventModuleTriggerParticleEffectorAdapter::startEffect);
}

// The event is looked up once, here, so assigning another eventModule later does not move the
// listener.
void EventModuleTriggerParticleEffectorAdapter::onCreate() {
    eventListener_ = eventModule->getEvent().addListener(*this, [this] { startEffect(); });
}

// With no intruder stored the call does nothing, and no onStart or onFinish follows.
void EventModuleTriggerParticleEffectorAdapter::startEffect() {
    if (Platform::Collider* intruder = triggerEventModule->getOther()) {
        triggerParticleEffector->startEffect(*intruder);
    }
}

} // namespace Tessaro::Effector
