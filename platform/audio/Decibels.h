#pragma once

namespace Platform {

// Volume levels in decibels, as the mixer's parameters and group volumes are given.
class Decibels {
public:
    // At or below this level a group is silent; mixer parameters never go lower.
    static constexpr float Silence = -80.0f;
    // Mixer parameters never go higher, so a slider cannot blow out the speakers.
    static constexpr float Maximum = 20.0f;

    // 10^(dB/20); Silence and below give 0.
    static float toGain(float decibels);
    // The level of a gain; 0 (or less) gives Silence.
    static float fromGain(float gain);
};

} // namespace Platform
