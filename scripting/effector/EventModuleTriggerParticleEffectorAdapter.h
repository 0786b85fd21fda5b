#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "scripting/effector/TriggerParticleEffector.h"
#include "scripting/eventmodule/AbstractEventModule.h"
#include "scripting/eventmodule/physics/TriggerEventModule.h"

namespace Tessaro::Effector {

// Feeds the intruder stored in a trigger module to a trigger particle effector whenever an event
// module (the trigger module itself or a gate in front of it) fires.
class EventModuleTriggerParticleEffectorAdapter : public BehaviourBase {
public:
    Platform::Ref<EventModule::Physics::TriggerEventModule> triggerEventModule;
    Platform::Ref<EventModule::AbstractEventModule> eventModule;
    Platform::Ref<TriggerParticleEffector> triggerParticleEffector;

    static void describe(Platform::Serialization::TypeBuilder<EventModuleTriggerParticleEffectorAdapter>& type);

    void startEffect();

protected:
    void onCreate() override;

private:
    Platform::Connection eventListener_;
};

} // namespace Tessaro::Effector
