/*
 * Animates a three-component vector by supplying the blend step to the behaviour-based animation
 * template; the two factories differ only in the progress curve they pass on.
 */
#pragma once

#include "scripting/animation/BehaviourBasedValueAnimation.h"

#include <glm/vec3.hpp>

namespace Tessaro::Animation {

class VectorAnimation : public BehaviourBasedValueAnimation<glm::vec3> {
public:
    using BehaviourBasedValueAnimation<glm::vec3>::BehaviourBasedValueAnimation;

    static VectorAnimation linear(const glm::vec3& from, const glm::vec3& to, float time);
    static VectorAnimation easeInOut(const glm::vec3& from, const glm::vec3& to, float time);

    glm::vec3 calculateCurrentValue(const glm::vec3& from, const glm::vec3& to, float u) const override;
};

} // namespace Tessaro::Animation
