/*
 * Starts a particle system, either the root itself or a fresh copy, and remembers it in
 * playingSystem. The pause, resume and stop calls act on that remembered system, so with copies
 * they reach only the latest one. They do nothing before the first play or once the system is
 * gone. A copy can also be scheduled for destruction when it is started.
 */
#include "scripting/effects/PParticleEffect.h"

#include "library/engine/EngineTools.h"
#include "library/tools/CommonTools.h"
#include "platform/Engine.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Effects {

void PParticleEffect::describe(Platform::Serialization::TypeBuilder<PParticleEffect>& type) {
    type.field("rootSystem", &PParticleEffect::rootSystem)
        .field("instantiate", &PParticleEffect::instantiate)
        .field("destructionDelay", &PParticleEffect::destructionDelay);
}

void PParticleEffect::play() {
    play(rootSystem->transform().position(), rootSystem->transform().rotation());
}

void PParticleEffect::play(const glm::vec3& position, const glm::quat& rotation) {
    if (instantiate) {
        // Replaces the reference to an earlier copy, which keeps running but can no longer be
        // paused or stopped from here.
        playingSystem = &rootSystem->instantiateCopy(position, rotation);
    } else {
        playingSystem = rootSystem;
        // The root is moved for good; a later play() without arguments starts from this pose.
        rootSystem->transform().setPosition(position);
        rootSystem->transform().setRotation(rotation);
    }
    Platform::ParticleSystem& playing = *playingSystem;
    // The system may be running already, for instance a root that is still playing, and is then
    // not started again.
    if (!playing.isPlaying()) {
        playing.play();
    }
    // Zero or less means that the system is never destroyed from here.
    if (destructionDelay <= 0.0f) {
        return;
    }
    if (!instantiate) {
        // After starting: the system keeps playing.
        Varnel::Tools::CommonTools::throwException<Platform::ArgumentException>(
            "PParticleEffect",
            "Can't destroy if not instantiated. Set destruction delay to 0 or enable instantiation.");
    }
    // Scheduled on the copy itself, so nothing else has to outlive it.
    Platform::Ref<Platform::SceneObject> copy(playing.sceneObject());
    Varnel::Engine::EngineTools::executeAfter(
        playing,
        [copy] {
            // The copy may have been destroyed by something else during the delay.
            if (Platform::SceneObject* object = copy.get()) {
                Platform::engine().destroy(*object);
            }
        },
        destructionDelay);
}

void PParticleEffect::pause() {
    if (Platform::ParticleSystem* system = playingSystem.get(); system && system->isPlaying()) {
        system->pause();
    }
}

void PParticleEffect::resume() {
    // Not limited to paused systems: one that was stopped or has ended starts playing again too.
    if (Platform::ParticleSystem* system = playingSystem.get(); system && !system->isPlaying()) {
        system->play();
    }
}

void PParticleEffect::stop() {
    if (Platform::ParticleSystem* system = playingSystem.get(); system && system->isPlaying()) {
        system->stop();
    }
}

} // namespace Tessaro::Effects
