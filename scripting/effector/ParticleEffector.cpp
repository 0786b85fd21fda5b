/*
 * Plays a particle system in two ways: doEffect runs the referenced system itself, while
 * spawnCopyAt leaves that one alone and runs a copy at a given point. Both schedule their later
 * steps on this component and hold the system through a Ref, which they check again once the delay
 * is over.
 */
#include "scripting/effector/ParticleEffector.h"

#include "library/engine/EngineTools.h"
#include "library/tools/CommonTools.h"
#include "platform/Engine.h"
#include "platform/serialization/TypeRegistry.h"

#include <cstdint>

namespace Tessaro::Effector {

void ParticleEffector::describe(Platform::Serialization::TypeBuilder<ParticleEffector>& type) {
    type.field("allowLooping", &ParticleEffector::allowLooping)
        .field("customEffectDuration", &ParticleEffector::customEffectDuration)
        .field("particleEffect", &ParticleEffector::particleEffect);
}

void ParticleEffector::doEffect() {
    Platform::ParticleSystem& system = *particleEffect;
    system.play();
    // A looping system is left running only when looping is allowed; otherwise it is stopped after
    // the effect duration like any other.
    if (!(system.looping && allowLooping)) {
        Platform::Ref<Platform::ParticleSystem> played(system);
        Varnel::Engine::EngineTools::executeAfter(
            *this,
            [played] {
                if (Platform::ParticleSystem* target = played.get()) {
                    target->stop();
                }
            },
            getEffectDuration());
    }
}

float ParticleEffector::getEffectDuration() {
    // For a system lasting 5 seconds, a custom duration of 2 gives 2, while 0 or -1 gives 5.
    return customEffectDuration > 0.0f ? customEffectDuration : particleEffect->duration;
}

void ParticleEffector::spawnCopyAt(const glm::vec3& point) {
    Platform::ParticleSystem& original = *particleEffect;
    Platform::ParticleSystem& copy =
        original.instantiateCopy(point, original.transform().rotation(), original.sceneObject().parent());
    // Its own seed, so copies side by side do not emit in step.
    copy.randomSeed = static_cast<std::uint32_t>(Varnel::Tools::CommonTools::random().next(2147483647));
    copy.play();
    // A copy left looping skips everything below, so it raises no onFinish.
    if (allowLooping && copy.looping) {
        return; // stays and loops until its scene ends
    }
    const float duration = getEffectDuration();
    Platform::Ref<Platform::ParticleSystem> spawned(copy);
    Varnel::Engine::EngineTools::executeAfter(
        *this,
        [this, spawned] {
            if (Platform::ParticleSystem* target = spawned.get()) {
                target->stop();
            }
            // Raised even when the copy is already gone, so that reactions chained to the finish
            // still run.
            getOnFinish().invoke();
        },
        duration);
    // With a duration of 3 the copy stops after 3 seconds and its object is destroyed after 6.
    Varnel::Engine::EngineTools::executeAfter(
        *this,
        [spawned] {
            if (Platform::ParticleSystem* target = spawned.get()) {
                Platform::engine().destroy(target->sceneObject());
            }
        },
        2.0f * duration);
}

} // namespace Tessaro::Effector
