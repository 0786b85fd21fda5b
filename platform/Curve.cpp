#include "platform/Curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Platform {

namespace {

bool earlier(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

} // namespace

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), earlier);
}

Curve Curve::linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) {
        return Curve({Keyframe{timeStart, valueStart, 0.0f, 0.0f}});
    }
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return Curve({Keyframe{timeStart, valueStart, slope, slope}, Keyframe{timeEnd, valueEnd, slope, slope}});
}

Curve Curve::easeInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) {
        return Curve({Keyframe{timeStart, valueStart, 0.0f, 0.0f}});
    }
    return Curve({Keyframe{timeStart, valueStart, 0.0f, 0.0f}, Keyframe{timeEnd, valueEnd, 0.0f, 0.0f}});
}

std::size_t Curve::addKey(const Keyframe& key) {
    const auto position = std::upper_bound(keys_.begin(), keys_.end(), key, earlier);
    // Insertion may reallocate, so begin() is only read after it.
    const auto inserted = keys_.insert(position, key);
    return static_cast<std::size_t>(inserted - keys_.begin());
}

float Curve::evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    if (std::isnan(time)) {
        return time;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // The segment [left, right] with left.time <= time < right.time, so its interval is never zero.
    const auto right = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, 0.0f, 0.0f, 0.0f}, earlier);
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) {
        return k0.value;
    }

    // In double and in powers of s, so that straight and flat-ended segments come out as their closed forms
    // to float precision.
    const double interval = static_cast<double>(k1.time) - k0.time;
    const double s = (static_cast<double>(time) - k0.time) / interval;
    const double rise = static_cast<double>(k1.value) - k0.value;
    const double a = interval * k0.outTangent;
    const double b = interval * k1.inTangent;
    const double c2 = 3.0 * rise - 2.0 * a - b;
    const double c3 = a + b - 2.0 * rise;
    return static_cast<float>(k0.value + s * (a + s * (c2 + s * c3)));
}

} // namespace Platform
