#pragma once

#include <cstddef>
#include <vector>

namespace Platform {

// One key of a curve: its value at a time and the slopes (value per second) on either side.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A keyed curve: cubic Hermite between neighbouring keys, held constant before the first and after the
// last key.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);

    // A straight line through (ts, vs) and (te, ve).
    static Curve linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both ends: vs + (ve - vs)(3s² - 2s³).
    static Curve easeInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Keeps the keys sorted by time; a key at a time already taken goes after the keys there, which makes
    // a jump. Returns the new key's index.
    std::size_t addKey(const Keyframe& key);
    std::size_t addKey(float time, float value) { return addKey(Keyframe{time, value, 0.0f, 0.0f}); }

    const std::vector<Keyframe>& keys() const { return keys_; }

    // 0 without keys. An infinite tangent on either side of a segment holds the left key's value (a step).
    float evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

} // namespace Platform
