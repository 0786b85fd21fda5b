/*
 * Plays a sound each time the adapted enemy reports a fired projectile. The listener is connected
 * at start and disconnected on destruction, so shots outside that span are silent.
 */
#include "elements/GroundEnemyEffector.h"

#include "audio/GlobalSoundEffectSource.h"
#include "platform/audio/AudioSource.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void GroundEnemyEffector::describe(Platform::Serialization::TypeBuilder<GroundEnemyEffector>& type) {
    type.field("firedSound", &GroundEnemyEffector::firedSound);
}

void GroundEnemyEffector::onStart() {
    LevelElementAdapter<GroundEnemy>::onStart();
    firedListener_ = Adapted().OnProjectileFired().addListener(*this, [this] { onProjectileFired(); });
}

void GroundEnemyEffector::onDestroyed() {
    LevelElementAdapter<GroundEnemy>::onDestroyed();
    firedListener_.disconnect();
}

void GroundEnemyEffector::onProjectileFired() {
    // The sound is optional: without a clip there is nothing to play and no source is looked up.
    if (!firedSound.clip) {
        return;
    }
    Platform::AudioSource* source = sceneObject().getComponent<Platform::AudioSource>();
    // A source on the enemy's own object takes precedence over the global one.
    if (!source) {
        source = GlobalSoundEffectSource::Instance().AudioSource();
    }
    if (source) {
        firedSound.play(*source);
    }
}

} // namespace Tessaro::Game
