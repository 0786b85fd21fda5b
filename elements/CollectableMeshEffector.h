#pragma once

#include "elements/Collectable.h"
#include "elements/LevelElementAdapter.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/serialization/Describe.h"
#include "scripting/animation/FloatAnimation.h"
#include "scripting/effects/SoundFX.h"

#include <glm/glm.hpp>

namespace Tessaro::Game {

// Shows a collection: the piece's mesh disappears, a copy of it spins, scales and flies up, and
// where the flight ends a copy of a particle system bursts.
class CollectableMeshEffector : public LevelElementAdapter<Collectable> {
public:
    Platform::Ref<Platform::SceneObject> collectableMesh;
    Platform::Ref<Platform::SceneObject> animationMesh;
    Platform::Ref<Platform::ParticleSystem> explosionParticleSystem;
    float particleSystemDestroyDelay = 5.0f; // seconds
    Effects::SoundFX collectionSound;
    Effects::SoundFX explosionSound;
    // Optional: the global sound-effect source stands in before the first frame.
    Platform::Ref<Platform::AudioSource> audioSource;
    // Values: a factor of the copy's scale, its yaw in degrees, its world height.
    Animation::FloatAnimation scaleAnimation;
    Animation::FloatAnimation yRotationAnimation;
    Animation::FloatAnimation yPositionAnimation;

    static void describe(Platform::Serialization::TypeBuilder<CollectableMeshEffector>& type);
    Platform::Ref<Platform::SceneObject> clonedMesh;
    glm::vec3 initialScale{1.0f};

protected:
    void onStart() override;

private:
    void onCollected();
    void explode();
    void play(const Effects::SoundFX& sound);

    Platform::Connections animationListeners_;
    Platform::Connection collectedListener_;
};

} // namespace Tessaro::Game
