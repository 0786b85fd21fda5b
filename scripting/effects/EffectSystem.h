#pragma once

#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "scripting/effects/Effect.h"
#include "scripting/effects/IPositionedEffect.h"

#include <vector>

namespace Tessaro::Effects {

// Plays a configured set of other effects: one chosen by priority or at random, or all of them
// in list order, each after its delay or after the one before it has finished.
class EffectSystem : public Effect, public IPositionedEffect {
public:
    class EffectInformation {
    public:
        float priority = 0.0f;
        float delay = 0.0f; // seconds
        Platform::Ref<Tessaro::Effects::Effect> effect;

        static void describe(Platform::Serialization::TypeBuilder<EffectInformation>& type);

        Tessaro::Effects::Effect* Effect() const { return effect.get(); }
        float Priority() const { return priority; }
        float Delay() const { return delay; }
    };

    bool playOnlyHighestPriority = false;
    bool playRandomEffect = false;
    bool playAfterPreviousFinished = false;
    bool ascending = false;
    bool descending = false;
    std::vector<EffectInformation> effects;

    static void describe(Platform::Serialization::TypeBuilder<EffectSystem>& type);

    void doPlayEffect() override;
    float getDuration() override;
    void setEffectPosition(const glm::vec3& position) override;
    std::vector<EffectInformation>& getEffects() { return effects; }

private:
    void playAfter(const EffectInformation& entry, float delay);
};

} // namespace Tessaro::Effects
