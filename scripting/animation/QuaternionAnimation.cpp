#include "scripting/animation/QuaternionAnimation.h"

namespace Tessaro::Animation {

QuaternionAnimation::QuaternionAnimation()
    : BehaviourBasedValueAnimation(glm::identity<glm::quat>(), glm::identity<glm::quat>(), Platform::Curve(), 0.0f) {}

QuaternionAnimation QuaternionAnimation::linear(const glm::quat& from, const glm::quat& to, float time) {
    return QuaternionAnimation(from, to, Platform::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f), time);
}

QuaternionAnimation QuaternionAnimation::easeInOut(const glm::quat& from, const glm::quat& to, float time) {
    return QuaternionAnimation(from, to, Platform::Curve::easeInOut(0.0f, 0.0f, 1.0f, 1.0f), time);
}

glm::quat QuaternionAnimation::calculateCurrentValue(const glm::quat& from, const glm::quat& to, float u) const {
    // q and -q are the same rotation; of the two, the one nearer from is the shorter arc.
    const glm::quat end = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(from * (1.0f - u) + end * u);
}

} // namespace Tessaro::Animation
