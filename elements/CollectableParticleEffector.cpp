/*
 * Reacts to a collection with a burst and two sounds, without any animation of the mesh. The
 * collected event hides the mesh, plays the first sound and starts a copy of the particle system.
 * Two separate timers then run: one on this component for the second sound, one on the copy for
 * its removal.
 */
#include "elements/CollectableParticleEffector.h"

#include "audio/GlobalSoundEffectSource.h"
#include "library/engine/EngineTools.h"
#include "platform/Engine.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void CollectableParticleEffector::describe(Platform::Serialization::TypeBuilder<CollectableParticleEffector>& type) {
    type.field("collectableMesh", &CollectableParticleEffector::collectableMesh)
        .field("collectectedParticleSystem", &CollectableParticleEffector::collectectedParticleSystem)
        .field("particleSystemDestroyDelay", &CollectableParticleEffector::particleSystemDestroyDelay)
        .field("collectionSound", &CollectableParticleEffector::collectionSound)
        .field("explosionSound", &CollectableParticleEffector::explosionSound)
        .field("explosionSoundDelay", &CollectableParticleEffector::explosionSoundDelay);
}

namespace {
// Both sounds are optional.
void playOnGlobalSource(const Effects::SoundFX& sound) {
    // The source is fetched at each play and not kept; without a clip it is not asked for at all.
    if (!sound.clip) {
        return;
    }
    if (Platform::AudioSource* source = GlobalSoundEffectSource::Instance().AudioSource()) {
        sound.play(*source);
    }
}
} // namespace

void CollectableParticleEffector::onStart() {
    LevelElementAdapter<Collectable>::onStart();
    // onCollected() dereferences both references without checking them again.
    requireSetting(collectableMesh.isAlive(), "collectableMesh");
    requireSetting(collectectedParticleSystem.isAlive(), "collectectedParticleSystem");
    collectedListener_ = Adapted().OnCollected().addListener(*this, [this] { onCollected(); });
}

void CollectableParticleEffector::onCollected() {
    if (!enabled()) {
        return;
    }
    if (Adapted().Collected()) {
        collectableMesh->setActive(false);
    }
    playOnGlobalSource(collectionSound);
    const Platform::ParticleSystem& original = *collectectedParticleSystem;
    // The burst appears at the collected piece but keeps the particle system's own rotation, so a
    // tilted effect stays tilted.
    Platform::ParticleSystem& copy =
        original.instantiateCopy(Adapted().transform().position(), original.transform().rotation());
    if (!copy.isPlaying()) {
        copy.play();
    }
    // This timer belongs to the component because its action reads explosionSound from it.
    Varnel::Engine::EngineTools::executeAfter(
        *this, [this] { playOnGlobalSource(explosionSound); }, explosionSoundDelay);
    // Timed on the copy itself, so the burst ends even when the piece is gone by then.
    const Platform::Ref<Platform::SceneObject> top(copy.sceneObject().root());
    // The reference names the root of the copy, so objects above the particle system are removed
    // along with it.
    Varnel::Engine::EngineTools::executeAfter(
        copy,
        [top] {
            if (Platform::SceneObject* object = top.get()) {
                Platform::engine().destroy(*object);
            }
        },
        particleSystemDestroyDelay);
}

} // namespace Tessaro::Game
