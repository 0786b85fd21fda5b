#pragma once

#include "tools/synth/Wave.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tessaro::Synth {

// The last touches every clip gets: a level the 16-bit file holds without clipping.
class Mastering {
public:
    // Scales interleaved samples so the loudest is at peak (below 1, so nothing clips).
    static void normalize(std::vector<float>& samples, float peak) {
        float loudest = 0.0f;
        for (float s : samples) {
            loudest = std::max(loudest, std::abs(s));
        }
        if (loudest > 0.0f) {
            const float scale = peak / loudest;
            for (float& s : samples) {
                s *= scale;
            }
        }
    }
    // Short linear fades at both ends of a one-shot, so it starts and ends on silence.
    static void fadeEnds(std::vector<float>& samples, int channels, double fadeIn, double fadeOut) {
        const auto frames = static_cast<long>(samples.size()) / channels;
        const long in = std::min(frames, static_cast<long>(fadeIn * SampleRate));
        const long out = std::min(frames, static_cast<long>(fadeOut * SampleRate));
        for (long f = 0; f < frames; ++f) {
            double g = 1.0;
            if (f < in) {
                g = static_cast<double>(f) / in;
            }
            if (f >= frames - out) {
                g = std::min(g, static_cast<double>(frames - 1 - f) / out);
            }
            for (int c = 0; c < channels; ++c) {
                samples[static_cast<std::size_t>(f * channels + c)] *= static_cast<float>(g);
            }
        }
    }
};

} // namespace Tessaro::Synth
