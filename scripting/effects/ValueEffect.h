#pragma once

#include "platform/Curve.h"
#include "platform/serialization/Describe.h"
#include "scripting/effects/Effect.h"

namespace Tessaro::Effects {

// Follows a keyed curve in game time and hands every value to onValueChanged.
class ValueEffect : public Effect {
public:
    Platform::Curve animationCurve;

    static void describe(Platform::Serialization::TypeBuilder<ValueEffect>& type);

    void doPlayEffect() override;
    // The time of the last key; 0 without keys.
    float getDuration() override;
    virtual void onValueChanged(float value) = 0;
};

} // namespace Tessaro::Effects
