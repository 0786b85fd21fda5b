/*
 * Builds vector animations whose progress runs from 0 to 1 along a linear or eased curve, and
 * turns that progress into a point between two ends.
 */
#include "scripting/animation/VectorAnimation.h"

namespace Tessaro::Animation {

VectorAnimation VectorAnimation::linear(const glm::vec3& from, const glm::vec3& to, float time) {
    return VectorAnimation(from, to, Platform::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f), time);
}

VectorAnimation VectorAnimation::easeInOut(const glm::vec3& from, const glm::vec3& to, float time) {
    return VectorAnimation(from, to, Platform::Curve::easeInOut(0.0f, 0.0f, 1.0f, 1.0f), time);
}

// u is not clamped: going from 2 to 6, a u of 0.25 gives 3 and a u of 1.5 gives 8.
glm::vec3 VectorAnimation::calculateCurrentValue(const glm::vec3& from, const glm::vec3& to, float u) const {
    return from + (to - from) * u;
}

} // namespace Tessaro::Animation
