#include "scripting/ScriptingRegistration.h"

#include "platform/audio/AudioCodecs.h"
#include "platform/serialization/Codec.h"
#include "scripting/animation/FloatAnimation.h"
#include "scripting/animation/QuaternionAnimation.h"
#include "scripting/animation/VectorAnimation.h"
#include "scripting/condition/SceneObjectConditionModule.h"
#include "scripting/effector/CollisionParticleEffector.h"
#include "scripting/effector/EventModuleCollisionParticleEffectorAdapter.h"
#include "scripting/effector/EventModuleTriggerParticleEffectorAdapter.h"
#include "scripting/effector/PositionAnimationEffector.h"
#include "scripting/effector/RotationAnimationEffector.h"
#include "scripting/effector/ScaleAnimationEffector.h"
#include "scripting/effector/TriggerParticleEffector.h"
#include "scripting/effects/AnimatorEffect.h"
#include "scripting/effects/CollisionParticleEffect.h"
#include "scripting/effects/EffectSystem.h"
#include "scripting/effects/EventBasedEffect.h"
#include "scripting/effects/PParticleEffect.h"
#include "scripting/effects/PositionEffect.h"
#include "scripting/effects/RotationEffect.h"
#include "scripting/effects/ScaleEffect.h"
#include "scripting/effects/SoundEffect.h"
#include "scripting/effects/SoundFX.h"
#include "scripting/effects/TriggerParticleEffect.h"
#include "scripting/eventmodule/AwakeEventModule.h"
#include "scripting/eventmodule/StartEventModule.h"
#include "scripting/eventmodule/TimeEventModule.h"
#include "scripting/eventmodule/VisibilityEventModule.h"
#include "scripting/eventmodule/acceptor/RandomAcceptorModule.h"
#include "scripting/eventmodule/acceptor/SceneObjectAcceptorModule.h"
#include "scripting/presence/AnimationFadeable.h"
#include "scripting/presence/Destroyable.h"
#include "scripting/presence/GraphicalPresenceEnabler.h"
#include "scripting/presence/PhysicalPresenceEnabler.h"
#include "scripting/presence/TriggerFadeable.h"
#include "scripting/provider/EventColliderProvider.h"
#include "scripting/provider/EventCollisionProvider.h"
#include "scripting/provider/ReactionEventSceneObjectProvider.h"

namespace Tessaro {

namespace {
// The fields every value animation shares, declared once on its generic base.
template <class Animation, class T>
void registerValueAnimation(Platform::Serialization::TypeRegistry& registry) {
    using Base = Animation::BehaviourBasedValueAnimation;
    registry.record<Base>()
        .field("onValueChanged", &Base::onValueChanged)
        .field("onAnimationStart", &Base::onAnimationStart)
        .field("onAnimationEnd", &Base::onAnimationEnd)
        .field("from", &Base::from)
        .field("to", &Base::to)
        .field("time", &Base::time)
        .field("normalizedCurve", &Base::normalizedCurve);
    registry.record<Animation, Base>();
}
void registerEventModuleTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace EventModule;
    using namespace EventModule::Physics;
    using namespace EventModule::Acceptor;
    registry.component<AbstractEventModule, BehaviourBase>().abstractType().field("onEvent",
                                                                                  &AbstractEventModule::onEvent);
    registry.component<AwakeEventModule, AbstractEventModule>();
    registry.component<StartEventModule, AbstractEventModule>();
    registry.component<TimeEventModule, AbstractEventModule>();
    registry.component<VisibilityEventModule, AbstractEventModule>()
        .field("onVisible", &VisibilityEventModule::onVisible)
        .field("onInvisible", &VisibilityEventModule::onInvisible);

    registry.component<AbstractReactionEventModuleBase, AbstractEventModule>().abstractType();
    registry.component<AbstractReactionEventModule<Platform::Collider>, AbstractReactionEventModuleBase>()
        .abstractType();
    registry.component<CollisionEventModule, AbstractReactionEventModule<Platform::Collider>>().abstractType();
    registry.component<CollisionEnterEventModule, CollisionEventModule>();
    registry.component<CollisionStayEventModule, CollisionEventModule>();
    registry.component<CollisionExitEventModule, CollisionEventModule>();
    registry.component<TriggerEventModule, AbstractReactionEventModule<Platform::Collider>>()
        .abstractType()
        .field("onlyTrigger", &TriggerEventModule::onlyTrigger)
        .field("onlyCollider", &TriggerEventModule::onlyCollider);
    registry.component<TriggerEnterEventModule, TriggerEventModule>();
    registry.component<TriggerStayEventModule, TriggerEventModule>();
    registry.component<TriggerExitEventModule, TriggerEventModule>();
    registry.enumeration<CollisionEventTypes>({{CollisionEventTypes::ENTER, "ENTER"},
                                               {CollisionEventTypes::STAY, "STAY"},
                                               {CollisionEventTypes::EXIT, "EXIT"}});
    registry.enumeration<TriggerEventTypes>(
        {{TriggerEventTypes::ENTER, "ENTER"}, {TriggerEventTypes::STAY, "STAY"}, {TriggerEventTypes::EXIT, "EXIT"}});

    registry.component<AbstractAcceptorModuleBase, AbstractEventModule>().abstractType();
    registry.component<AbstractAcceptorModule<AbstractEventModule>, AbstractAcceptorModuleBase>().abstractType().field(
        "eventModule", &AbstractAcceptorModule<AbstractEventModule>::eventModule);
    registry.component<RandomAcceptorModule, AbstractAcceptorModule<AbstractEventModule>>().field(
        "probability", &RandomAcceptorModule::probability);
    registry.component<AbstractAcceptorModule<AbstractReactionEventModuleBase>, AbstractAcceptorModuleBase>()
        .abstractType()
        .field("eventModule", &AbstractAcceptorModule<AbstractReactionEventModuleBase>::eventModule);
    registry.component<SceneObjectAcceptorModule, AbstractAcceptorModule<AbstractReactionEventModuleBase>>()
        .field("requiresTag", &SceneObjectAcceptorModule::requiresTag)
        .field("requiresName", &SceneObjectAcceptorModule::requiresName)
        .field("requiredNames", &SceneObjectAcceptorModule::requiredNames)
        .field("requiredTags", &SceneObjectAcceptorModule::requiredTags);

    using namespace Provider;
    registry.component<ColliderProvider, BehaviourBase>().abstractType();
    registry.component<CollisionProvider, BehaviourBase>().abstractType();
    registry.component<SceneObjectProvider, BehaviourBase>().abstractType();
    registry.component<EventColliderProvider, ColliderProvider>()
        .field("triggerEventModule", &EventColliderProvider::triggerEventModule)
        .field("collisionEventModule", &EventColliderProvider::collisionEventModule)
        .field("trigger", &EventColliderProvider::trigger)
        .field("collision", &EventColliderProvider::collision);
    registry.component<EventCollisionProvider, CollisionProvider>().field("eventModule",
                                                                          &EventCollisionProvider::eventModule);
    registry.component<ReactionEventSceneObjectProvider, SceneObjectProvider>().field(
        "eventModule", &ReactionEventSceneObjectProvider::eventModule);

    using namespace Condition;
    registry.component<AbstractConditionModuleBase, BehaviourBase>().abstractType();
    registry.component<AbstractConditionModule<Platform::SceneObject>, AbstractConditionModuleBase>().abstractType();
    registry.component<SceneObjectConditionModule, AbstractConditionModule<Platform::SceneObject>>()
        .field("sceneObjectProvider", &SceneObjectConditionModule::sceneObjectProvider)
        .field("requiresTag", &SceneObjectConditionModule::requiresTag)
        .field("requiresName", &SceneObjectConditionModule::requiresName)
        .field("requiredNames", &SceneObjectConditionModule::requiredNames)
        .field("requiredTags", &SceneObjectConditionModule::requiredTags);
}

void registerPresenceTypes(Platform::Serialization::TypeRegistry& registry) {
    registry.component<Fadeable, BehaviourBase>()
        .abstractType()
        .field("onFadeIn", &Fadeable::onFadeIn)
        .field("onFadeOut", &Fadeable::onFadeOut)
        .field("isFadedInOnStart", &Fadeable::isFadedInOnStart)
        .field("doFadeOnStart", &Fadeable::doFadeOnStart)
        .operation("fadeIn", &Fadeable::fadeIn)
        .operation("fadeOut", &Fadeable::fadeOut)
        .operation("fadeToggle", &Fadeable::fadeToggle);
    registry.component<TriggerFadeable, Fadeable>()
        .field("fadedInTriggerName", &TriggerFadeable::fadedInTriggerName)
        .field("fadedOutTriggerName", &TriggerFadeable::fadedOutTriggerName);
    registry.component<AnimationFadeable, BehaviourBase>()
        .field("fadeInAnimation", &AnimationFadeable::fadeInAnimation)
        .field("fadeOutAnimation", &AnimationFadeable::fadeOutAnimation)
        .field("onFadeInBegin", &AnimationFadeable::onFadeInBegin)
        .field("onFadeInEnd", &AnimationFadeable::onFadeInEnd)
        .field("onFadeOutBegin", &AnimationFadeable::onFadeOutBegin)
        .field("onFadeOutEnd", &AnimationFadeable::onFadeOutEnd)
        .operation("fadeIn", &AnimationFadeable::fadeIn)
        .operation("fadeOut", &AnimationFadeable::fadeOut)
        .operation("fadeToggle", &AnimationFadeable::fadeToggle);
    registry.component<Enabler, BehaviourBase>()
        .abstractType()
        .field("onEnabledChange", &Enabler::onEnabledChange)
        .field("enabled", &Enabler::enabled)
        .operation("enable", &Enabler::enable)
        .operation("disable", &Enabler::disable)
        .operation("setEnabled", &Enabler::setEnabled);
    registry.component<GraphicalPresenceEnabler, Enabler>()
        .field("includeChildren", &GraphicalPresenceEnabler::includeChildren)
        .field("meshRendererExclusions", &GraphicalPresenceEnabler::meshRendererExclusions);
    registry.component<PhysicalPresenceEnabler, Enabler>()
        .field("includeChildren", &PhysicalPresenceEnabler::includeChildren)
        .field("colliderExclusions", &PhysicalPresenceEnabler::colliderExclusions);
    registry.component<Destroyable, BehaviourBase>().operation("destroy", &Destroyable::destroy);
}

void registerEffectTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Effects;
    registry.enumeration<Platform::AnimatorControllerParameterType>(
        {{Platform::AnimatorControllerParameterType::Float, "Float"},
         {Platform::AnimatorControllerParameterType::Int, "Int"},
         {Platform::AnimatorControllerParameterType::Bool, "Bool"},
         {Platform::AnimatorControllerParameterType::Trigger, "Trigger"}});
    registry.component<Effect, BehaviourBase>()
        .abstractType()
        .field("lockUntilFinished", &Effect::lockUntilFinished)
        .operation("play", &Effect::play);
    registry.record<EffectSystem::EffectInformation>()
        .field("priority", &EffectSystem::EffectInformation::priority)
        .field("delay", &EffectSystem::EffectInformation::delay)
        .field("effect", &EffectSystem::EffectInformation::effect);
    registry.component<EffectSystem, Effect>()
        .field("playOnlyHighestPriority", &EffectSystem::playOnlyHighestPriority)
        .field("playRandomEffect", &EffectSystem::playRandomEffect)
        .field("playAfterPreviousFinished", &EffectSystem::playAfterPreviousFinished)
        .field("ascending", &EffectSystem::ascending)
        .field("descending", &EffectSystem::descending)
        .field("effects", &EffectSystem::effects);
    registry.component<EventBasedEffect, Effect>().field("effectTriggeringEvent",
                                                         &EventBasedEffect::effectTriggeringEvent);
    registry.component<AnimatorEffect, Effect>()
        .field("animator", &AnimatorEffect::animator)
        .field("parameterType", &AnimatorEffect::parameterType)
        .field("parameterName", &AnimatorEffect::parameterName)
        .field("value", &AnimatorEffect::value);
    registry.component<ParticleEffect, Effect>()
        .field("root", &ParticleEffect::root)
        .field("instantiate", &ParticleEffect::instantiate);
    registry.component<CollisionParticleEffect, ParticleEffect>().field("provider", &CollisionParticleEffect::provider);
    registry.component<TriggerParticleEffect, ParticleEffect>().field("provider", &TriggerParticleEffect::provider);
    registry.component<ValueEffect, Effect>().abstractType().field("animationCurve", &ValueEffect::animationCurve);
    registry.component<PositionEffect, ValueEffect>()
        .field("target", &PositionEffect::target)
        .field("local", &PositionEffect::local)
        .field("x", &PositionEffect::x)
        .field("y", &PositionEffect::y)
        .field("z", &PositionEffect::z);
    registry.component<RotationEffect, ValueEffect>()
        .field("target", &RotationEffect::target)
        .field("local", &RotationEffect::local)
        .field("x", &RotationEffect::x)
        .field("y", &RotationEffect::y)
        .field("z", &RotationEffect::z);
    registry.component<ScaleEffect, ValueEffect>()
        .field("target", &ScaleEffect::target)
        .field("x", &ScaleEffect::x)
        .field("y", &ScaleEffect::y)
        .field("z", &ScaleEffect::z);
    registry.component<SoundEffect, Effect>()
        .field("clip", &SoundEffect::clip)
        .field("source", &SoundEffect::source)
        .field("volumeScale", &SoundEffect::volumeScale);
    registry.record<SoundFX>().field("clip", &SoundFX::clip).field("volumeScale", &SoundFX::volumeScale);
    registry.record<PParticleEffect>()
        .field("rootSystem", &PParticleEffect::rootSystem)
        .field("instantiate", &PParticleEffect::instantiate)
        .field("destructionDelay", &PParticleEffect::destructionDelay);
}

void registerEffectorTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Effector;
    registry.component<AbstractEffector, BehaviourBase>()
        .abstractType()
        .field("onStart", &AbstractEffector::onStart)
        .field("onFinish", &AbstractEffector::onFinish)
        .operation("startEffect", &AbstractEffector::startEffect);
    registry.component<ParticleEffector, AbstractEffector>()
        .field("allowLooping", &ParticleEffector::allowLooping)
        .field("customEffectDuration", &ParticleEffector::customEffectDuration)
        .field("particleEffect", &ParticleEffector::particleEffect);
    registry.component<CollisionParticleEffector, ParticleEffector>();
    registry.component<TriggerParticleEffector, ParticleEffector>();
    registry.component<ValueAnimationEffector, AbstractEffector>()
        .abstractType()
        .field("startValue", &ValueAnimationEffector::startValue)
        .field("endValue", &ValueAnimationEffector::endValue)
        .field("duration", &ValueAnimationEffector::duration);
    registry.component<TransformAnimationEffector, ValueAnimationEffector>().abstractType().field(
        "transform", &TransformAnimationEffector::transform);
    registry.component<PositionAnimationEffector, TransformAnimationEffector>()
        .field("local", &PositionAnimationEffector::local)
        .field("x", &PositionAnimationEffector::x)
        .field("y", &PositionAnimationEffector::y)
        .field("z", &PositionAnimationEffector::z);
    registry.component<RotationAnimationEffector, TransformAnimationEffector>()
        .field("local", &RotationAnimationEffector::local)
        .field("x", &RotationAnimationEffector::x)
        .field("y", &RotationAnimationEffector::y)
        .field("z", &RotationAnimationEffector::z);
    registry.component<ScaleAnimationEffector, TransformAnimationEffector>()
        .field("x", &ScaleAnimationEffector::x)
        .field("y", &ScaleAnimationEffector::y)
        .field("z", &ScaleAnimationEffector::z);
    registry.component<EventModuleCollisionParticleEffectorAdapter, BehaviourBase>()
        .field("collisionEventModule", &EventModuleCollisionParticleEffectorAdapter::collisionEventModule)
        .field("eventModule", &EventModuleCollisionParticleEffectorAdapter::eventModule)
        .field("collisionParticleEffector", &EventModuleCollisionParticleEffectorAdapter::collisionParticleEffector)
        .operation("startEffect", &EventModuleCollisionParticleEffectorAdapter::startEffect);
    registry.component<EventModuleTriggerParticleEffectorAdapter, BehaviourBase>()
        .field("triggerEventModule", &EventModuleTriggerParticleEffectorAdapter::triggerEventModule)
        .field("eventModule", &EventModuleTriggerParticleEffectorAdapter::eventModule)
        .field("triggerParticleEffector", &EventModuleTriggerParticleEffectorAdapter::triggerParticleEffector)
        .operation("startEffect", &EventModuleTriggerParticleEffectorAdapter::startEffect);
}

} // namespace

void registerScriptingTypes(Platform::Serialization::TypeRegistry& registry) {
    registerEventModuleTypes(registry);
    registerPresenceTypes(registry);
    registerEffectTypes(registry);
    registerEffectorTypes(registry);
    registerValueAnimation<Animation::FloatAnimation, float>(registry);
    registerValueAnimation<Animation::VectorAnimation, glm::vec3>(registry);
    registerValueAnimation<Animation::QuaternionAnimation, glm::quat>(registry);
}

} // namespace Tessaro
