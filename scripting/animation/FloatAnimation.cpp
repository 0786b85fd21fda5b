/*
 * Builds float animations over a curve from (0, 0) to (1, 1) and blends linearly, so the curve
 * alone shapes the easing.
 */
#include "scripting/animation/FloatAnimation.h"

namespace Tessaro::Animation {

FloatAnimation FloatAnimation::linear(float from, float to, float time) {
    return FloatAnimation(from, to, Platform::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f), time);
}

FloatAnimation FloatAnimation::easeInOut(float from, float to, float time) {
    return FloatAnimation(from, to, Platform::Curve::easeInOut(0.0f, 0.0f, 1.0f, 1.0f), time);
}

// From 2 to 10, a u of 0.25 gives 4 and a u of 1.5 gives 14.
float FloatAnimation::calculateCurrentValue(const float& from, const float& to, float u) const {
    return from + (to - from) * u;
}

} // namespace Tessaro::Animation
