/*
 * Plays the configured sound whenever the base adapter reports an impact, looking the audio source
 * up anew each time.
 */
#include "elements/ProjectileImpactSoundEffector.h"

#include "audio/GlobalSoundEffectSource.h"
#include "platform/audio/AudioSource.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void ProjectileImpactSoundEffector::describe(
    Platform::Serialization::TypeBuilder<ProjectileImpactSoundEffector>& type) {
    type.field("impactSound", &ProjectileImpactSoundEffector::impactSound);
}

void ProjectileImpactSoundEffector::onStart() {
    // The base call subscribes to the projectile's impacts; without it onImpact would never run.
    ProjectileImpactAdapter<ProjectileBase>::onStart();
    requireSetting(impactSound.clip != nullptr, "impactSound");
}

void ProjectileImpactSoundEffector::onImpact() {
    Platform::AudioSource* source = sceneObject().getComponent<Platform::AudioSource>();
    if (!source) {
        source = GlobalSoundEffectSource::Instance().AudioSource();
    }
    // With neither a source of its own nor a global one, the impact stays silent.
    if (source) {
        impactSound.play(*source);
    }
}

} // namespace Tessaro::Game
