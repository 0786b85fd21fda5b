/*
 * Finds how long a curve plays from the largest time among its keys, whatever order they come in.
 */
#include "scripting/animation/AnimationExtensions.h"

#include <algorithm>

namespace Tessaro::Animation {

float AnimationExtensions::getTime(const Platform::Curve& curve) {
    // Starting at 0 gives an empty curve, or one whose keys all lie before 0, a length of 0.
    float time = 0.0f;
    for (const Platform::Keyframe& key : curve.keys()) {
        time = std::max(time, key.time);
    }
    return time;
}

} // namespace Tessaro::Animation
