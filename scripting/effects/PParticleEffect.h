#pragma once

#include "platform/Ref.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Tessaro::Effects {

// A particle system embedded in level elements, played from code: the system itself or a copy
// of it, which can be destroyed after a delay.
class PParticleEffect {
public:
    Platform::Ref<Platform::ParticleSystem> rootSystem;
    bool instantiate = true;
    float destructionDelay = 0.0f; // seconds
    Platform::Ref<Platform::ParticleSystem> playingSystem;

    static void describe(Platform::Serialization::TypeBuilder<PParticleEffect>& type);

    Platform::ParticleSystem* PlayingSystem() const { return playingSystem.get(); }
    void setPlayingSystem(Platform::ParticleSystem* system) { playingSystem = system; }
    Platform::ParticleSystem* RootSystem() const { return rootSystem.get(); }
    bool IsInstantiating() const { return instantiate; }

    // At the root system's world pose.
    void play();
    void play(const glm::vec3& position, const glm::quat& rotation);
    void pause();
    void resume();
    void stop();
};

} // namespace Tessaro::Effects
