#pragma once

#include "elements/Collectable.h"
#include "elements/LevelElementAdapter.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/serialization/Describe.h"
#include "scripting/effects/SoundFX.h"

namespace Tessaro::Game {

// Shows a collection: the piece's mesh disappears and a copy of a particle system bursts where the
// piece is; both sounds play on the global sound-effect source, the second after a delay.
class CollectableParticleEffector : public LevelElementAdapter<Collectable> {
public:
    Platform::Ref<Platform::SceneObject> collectableMesh;
    Platform::Ref<Platform::ParticleSystem> collectectedParticleSystem;
    float particleSystemDestroyDelay = 5.0f; // seconds
    Effects::SoundFX collectionSound;
    Effects::SoundFX explosionSound;
    float explosionSoundDelay = 0.0f; // seconds

    static void describe(Platform::Serialization::TypeBuilder<CollectableParticleEffector>& type);

protected:
    void onStart() override;

private:
    void onCollected();

    Platform::Connection collectedListener_;
};

} // namespace Tessaro::Game
