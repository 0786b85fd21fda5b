#pragma once

#include "platform/Ref.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/serialization/Describe.h"
#include "scripting/effector/AbstractEffector.h"

#include <glm/glm.hpp>

namespace Tessaro::Effector {

// Plays a particle system for its duration (or a custom one), stopping it at the end unless it
// loops and looping is allowed.
class ParticleEffector : public AbstractEffector {
public:
    bool allowLooping = false;
    float customEffectDuration = 0.0f; // seconds; 0 or less takes the system's own
    Platform::Ref<Platform::ParticleSystem> particleEffect;

    static void describe(Platform::Serialization::TypeBuilder<ParticleEffector>& type);

    void doEffect() override;
    float getEffectDuration() override;

protected:
    // A freshly seeded, playing copy of particleEffect at the point, beside the original, that
    // stops (raising onFinish) after the effect duration and goes after twice that.
    void spawnCopyAt(const glm::vec3& point);
};

} // namespace Tessaro::Effector
