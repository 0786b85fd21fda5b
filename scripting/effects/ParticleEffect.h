#pragma once

#include "platform/Ref.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/serialization/Describe.h"
#include "scripting/effects/Effect.h"
#include "scripting/effects/IPositionedEffect.h"

#include <glm/glm.hpp>

namespace Tessaro::Effects {

// Plays a particle system, or a copy of it, at the system's place or at a position given for the
// next play only.
class ParticleEffect : public Effect, public IPositionedEffect {
public:
    Platform::Ref<Platform::ParticleSystem> root;
    bool instantiate = true;
    glm::vec3 effectPosition{0.0f};
    bool effectPositionSet = false;

    static void describe(Platform::Serialization::TypeBuilder<ParticleEffect>& type);

    void doPlayEffect() override;
    float getDuration() override { return root->duration; }
    void setEffectPosition(const glm::vec3& position) override;

protected:
    // A played copy of root at the point; the copy's own settings decide when it ends.
    Platform::ParticleSystem& playCopyAt(const glm::vec3& position);
};

} // namespace Tessaro::Effects
