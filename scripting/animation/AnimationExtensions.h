#pragma once

#include "platform/Curve.h"

namespace Tessaro::Animation {

class AnimationExtensions {
public:
    AnimationExtensions() = delete;

    // The time of the last key, never below 0: an animation over this curve plays from 0 to there.
    static float getTime(const Platform::Curve& curve);
};

} // namespace Tessaro::Animation
