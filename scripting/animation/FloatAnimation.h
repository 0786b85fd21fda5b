/*
 * Fixes the generic value animation to float, adding two ready-made curve shapes and the blend
 * between the end values.
 */
#pragma once

#include "scripting/animation/BehaviourBasedValueAnimation.h"

namespace Tessaro::Animation {

class FloatAnimation : public BehaviourBasedValueAnimation<float> {
public:
    using BehaviourBasedValueAnimation<float>::BehaviourBasedValueAnimation;

    // Both factories return an animation that is not yet running; it plays once start is called
    // with a component.
    static FloatAnimation linear(float from, float to, float time);
    static FloatAnimation easeInOut(float from, float to, float time);

    float calculateCurrentValue(const float& from, const float& to, float u) const override;
};

} // namespace Tessaro::Animation
