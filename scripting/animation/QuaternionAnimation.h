#pragma once

#include "scripting/animation/BehaviourBasedValueAnimation.h"

#include <glm/gtc/quaternion.hpp>

namespace Tessaro::Animation {

class QuaternionAnimation : public BehaviourBasedValueAnimation<glm::quat> {
public:
    using BehaviourBasedValueAnimation<glm::quat>::BehaviourBasedValueAnimation;
    // Identity rather than the zero quaternion, which is no rotation at all.
    QuaternionAnimation();

    static QuaternionAnimation linear(const glm::quat& from, const glm::quat& to, float time);
    static QuaternionAnimation easeInOut(const glm::quat& from, const glm::quat& to, float time);

    // Normalised linear interpolation the short way round.
    glm::quat calculateCurrentValue(const glm::quat& from, const glm::quat& to, float u) const override;
};

} // namespace Tessaro::Animation
