#include "scripting/effector/EventModuleTriggerParticleEffectorAdapter.h"

namespace Tessaro::Effector {

void EventModuleTriggerParticleEffectorAdapter::onCreate() {
    eventListener_ = eventModule->getEvent().addListener(*this, [this] { startEffect(); });
}

void EventModuleTriggerParticleEffectorAdapter::startEffect() {
    if (Platform::Collider* intruder = triggerEventModule->getOther()) {
        triggerParticleEffector->startEffect(*intruder);
    }
}

} // namespace Tessaro::Effector
