#pragma once

#include <algorithm>
#include <cmath>

namespace Tessaro::Synth {

// Loudness over time, in seconds from the start of a sound. Every shape starts at 0 and, at its
// end, is back at 0, so a sound never starts or stops with a step.
class Envelope {
public:
    // A linear rise over attack, an exponential fall with time constant decay, and a linear taper
    // over the last tenth of length to exactly 0.
    static float percussive(double t, double attack, double decay, double length) {
        if (t < 0 || t >= length) {
            return 0.0f;
        }
        const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        const double fall = std::exp(-std::max(0.0, t - attack) / decay);
        const double taper = std::min(1.0, (length - t) / (0.1 * length));
        return static_cast<float>(rise * fall * taper);
    }
    // Attack, decay to the sustain level, hold until gate, release linearly to 0.
    static float adsr(double t, double attack, double decay, double sustain, double gate, double release) {
        if (t < 0 || t >= gate + release) {
            return 0.0f;
        }
        auto held = [&](double at) {
            if (at < attack) {
                return at / attack;
            }
            if (at < attack + decay) {
                return 1.0 - (1.0 - sustain) * (at - attack) / decay;
            }
            return sustain;
        };
        if (t < gate) {
            return static_cast<float>(held(t));
        }
        return static_cast<float>(held(gate) * (1.0 - (t - gate) / release));
    }
};

} // namespace Tessaro::Synth
