#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "scripting/effector/CollisionParticleEffector.h"
#include "scripting/eventmodule/AbstractEventModule.h"
#include "scripting/eventmodule/physics/CollisionEventModule.h"

namespace Tessaro::Effector {

// Feeds the contact stored in a collision module to a collision particle effector whenever an
// event module (the contact module itself or a gate in front of it) fires.
class EventModuleCollisionParticleEffectorAdapter : public BehaviourBase {
public:
    Platform::Ref<EventModule::Physics::CollisionEventModule> collisionEventModule;
    Platform::Ref<EventModule::AbstractEventModule> eventModule;
    Platform::Ref<CollisionParticleEffector> collisionParticleEffector;

    static void describe(Platform::Serialization::TypeBuilder<EventModuleCollisionParticleEffectorAdapter>& type);

    void startEffect();

protected:
    void onCreate() override;

private:
    Platform::Connection eventListener_;
};

} // namespace Tessaro::Effector
