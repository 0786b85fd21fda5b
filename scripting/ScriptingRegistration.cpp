/*
 * Tells the type registry about the types of scene scripting: event modules, presence, effects,
 * effectors and value animations, with one helper for each group. registerScriptingTypes runs the
 * helpers in turn on the same registry. Within a helper, a parent from the group is registered
 * ahead of the types that name it, and BehaviourBase is the one parent taken from outside the
 * groups. The entries give types, parents and enumerator names; no fields are listed here.
 */
#include "scripting/ScriptingRegistration.h"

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

#include <string>
#include <utility>
#include <vector>

namespace Tessaro {

namespace {
// Covers the event modules together with the acceptors, providers and conditions. The using
// directives stay inside the function, so the short names they bring in do not reach the other
// helpers.
void registerEventModuleTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace EventModule;
    using namespace EventModule::Physics;
    using namespace EventModule::Acceptor;
    registry.component<AbstractEventModule, BehaviourBase>();
    registry.component<AwakeEventModule, AbstractEventModule>();
    registry.component<StartEventModule, AbstractEventModule>();
    registry.component<TimeEventModule, AbstractEventModule>();
    registry.component<VisibilityEventModule, AbstractEventModule>();

    // Reaction modules form a second level under the plain event modules: this base has no
    // template argument, so it can serve as one parent for every instantiation of the generic
    // class below it.
    registry.component<AbstractReactionEventModuleBase, AbstractEventModule>();
    // One instantiation over Collider is the parent of both the collision and the trigger modules,
    // so it is registered once. A reaction to another type would need its own entry, since each
    // instantiation is a separate type.
    registry.component<AbstractReactionEventModule<Platform::Collider>, AbstractReactionEventModuleBase>();
    registry.component<CollisionEventModule, AbstractReactionEventModule<Platform::Collider>>();
    registry.component<CollisionEnterEventModule, CollisionEventModule>();
    registry.component<CollisionStayEventModule, CollisionEventModule>();
    registry.component<CollisionExitEventModule, CollisionEventModule>();
    registry.component<TriggerEventModule, AbstractReactionEventModule<Platform::Collider>>();
    registry.component<TriggerEnterEventModule, TriggerEventModule>();
    registry.component<TriggerStayEventModule, TriggerEventModule>();
    registry.component<TriggerExitEventModule, TriggerEventModule>();
    // The names are plain strings, separate from the C++ identifiers, so renaming an enumerator
    // leaves its registered name as it was. A new enumerator has to be added to this list by hand.
    registry.enumeration<CollisionEventTypes>({{CollisionEventTypes::ENTER, "ENTER"},
                                               {CollisionEventTypes::STAY, "STAY"},
                                               {CollisionEventTypes::EXIT, "EXIT"}});
    registry.enumeration<TriggerEventTypes>(
        {{TriggerEventTypes::ENTER, "ENTER"}, {TriggerEventTypes::STAY, "STAY"}, {TriggerEventTypes::EXIT, "EXIT"}});

    // Acceptors are event modules themselves, since their base has AbstractEventModule as its
    // parent.
    registry.component<AbstractAcceptorModuleBase, AbstractEventModule>();
    // The acceptor template is registered twice, once for each kind of module it is instantiated
    // with: any event module here, and reaction modules further down. Both instantiations share
    // the untemplated base.
    registry.component<AbstractAcceptorModule<AbstractEventModule>, AbstractAcceptorModuleBase>();
    registry.component<RandomAcceptorModule, AbstractAcceptorModule<AbstractEventModule>>();
    registry.component<AbstractAcceptorModule<AbstractReactionEventModuleBase>, AbstractAcceptorModuleBase>();
    // This acceptor hangs under the reaction instantiation, unlike RandomAcceptorModule, which
    // takes the general one.
    registry.component<SceneObjectAcceptorModule, AbstractAcceptorModule<AbstractReactionEventModuleBase>>();

    using namespace Provider;
    // The three provider bases are siblings directly under BehaviourBase, with no common provider
    // parent. Each has one event-based provider registered below it.
    registry.component<ColliderProvider, BehaviourBase>();
    registry.component<CollisionProvider, BehaviourBase>();
    registry.component<SceneObjectProvider, BehaviourBase>();
    registry.component<EventColliderProvider, ColliderProvider>();
    registry.component<EventCollisionProvider, CollisionProvider>();
    registry.component<ReactionEventSceneObjectProvider, SceneObjectProvider>();

    using namespace Condition;
    // The same pattern as the acceptors: an untemplated base, then the instantiation for
    // SceneObject, then the concrete module.
    registry.component<AbstractConditionModuleBase, BehaviourBase>();
    registry.component<AbstractConditionModule<Platform::SceneObject>, AbstractConditionModuleBase>();
    registry.component<SceneObjectConditionModule, AbstractConditionModule<Platform::SceneObject>>();
}

// Needs no using directive, because these names are already visible from the enclosing namespace.
void registerPresenceTypes(Platform::Serialization::TypeRegistry& registry) {
    registry.component<Fadeable, BehaviourBase>();
    registry.component<TriggerFadeable, Fadeable>();
    // AnimationFadeable sits directly under BehaviourBase, not under Fadeable as TriggerFadeable
    // does, so a lookup by the parent Fadeable would not reach it through this entry.
    registry.component<AnimationFadeable, BehaviourBase>();
    registry.component<Enabler, BehaviourBase>();
    registry.component<GraphicalPresenceEnabler, Enabler>();
    registry.component<PhysicalPresenceEnabler, Enabler>();
    registry.component<Destroyable, BehaviourBase>();
}

void registerEffectTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Effects;
    // The numbers of the parameter kinds have gaps, so the name table is asked kind by kind.
    registry.component<Effect, BehaviourBase>();
    // A nested type registered as a record without a parent, ahead of the component that encloses
    // it.
    registry.record<EffectSystem::EffectInformation>();
    registry.component<EffectSystem, Effect>();
    registry.component<EventBasedEffect, Effect>();
    registry.component<AnimatorEffect, Effect>();
    registry.component<ParticleEffect, Effect>();
    registry.component<CollisionParticleEffect, ParticleEffect>();
    registry.component<TriggerParticleEffect, ParticleEffect>();
    // Common parent of the position, rotation and scale effects, which therefore reach Effect in
    // two steps.
    registry.component<ValueEffect, Effect>();
    registry.component<PositionEffect, ValueEffect>();
    registry.component<RotationEffect, ValueEffect>();
    registry.component<ScaleEffect, ValueEffect>();
    registry.component<SoundEffect, Effect>();
    // SoundFX and PParticleEffect are records with no parent, so neither belongs to the Effect
    // tree. PParticleEffect is a different type from the ParticleEffect component above, despite
    // the one-letter difference.
    registry.record<SoundFX>();
    registry.record<PParticleEffect>();
}

// Two branches grow from AbstractEffector: particle effectors, and value animation effectors with
// a transform level between them and the concrete types.
void registerEffectorTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Effector;
    registry.component<AbstractEffector, BehaviourBase>();
    registry.component<ParticleEffector, AbstractEffector>();
    registry.component<CollisionParticleEffector, ParticleEffector>();
    registry.component<TriggerParticleEffector, ParticleEffector>();
    registry.component<ValueAnimationEffector, AbstractEffector>();
    registry.component<TransformAnimationEffector, ValueAnimationEffector>();
    registry.component<PositionAnimationEffector, TransformAnimationEffector>();
    registry.component<RotationAnimationEffector, TransformAnimationEffector>();
    registry.component<ScaleAnimationEffector, TransformAnimationEffector>();
    // The two adapters are registered as plain behaviours, not as effectors, although their names
    // contain the word.
    registry.component<EventModuleCollisionParticleEffectorAdapter, BehaviourBase>();
    registry.component<EventModuleTriggerParticleEffectorAdapter, BehaviourBase>();
}

// Value animations are records because they are plain objects embedded in other elements, not
// components. Each value type needs its own pair, with the instantiated base first and the
// concrete animation after it.
void registerAnimationTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Animation;
    registry.record<BehaviourBasedValueAnimation<float>>();
    registry.record<FloatAnimation, BehaviourBasedValueAnimation<float>>();
    registry.record<BehaviourBasedValueAnimation<glm::vec3>>();
    registry.record<VectorAnimation, BehaviourBasedValueAnimation<glm::vec3>>();
    registry.record<BehaviourBasedValueAnimation<glm::quat>>();
    registry.record<QuaternionAnimation, BehaviourBasedValueAnimation<glm::quat>>();
}

} // namespace

// The groups do not name each other's types as parents, so no group relies on another having run
// first.
void registerScriptingTypes(Platform::Serialization::TypeRegistry& registry) {
    registerEventModuleTypes(registry);
    registerPresenceTypes(registry);
    registerEffectTypes(registry);
    registerEffectorTypes(registry);
    registerAnimationTypes(registry);
}

} // namespace Tessaro
