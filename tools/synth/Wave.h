#pragma once

#include <cmath>

namespace Tessaro::Synth {

constexpr int SampleRate = 48000;
constexpr double Pi = 3.14159265358979323846;

// Periodic waveforms of a phase in cycles. The bright ones are summed from a few harmonics, so
// they carry no aliasing into the audible band.
class Wave {
public:
    static float sine(double phase) { return static_cast<float>(std::sin(2.0 * Pi * phase)); }
    static float triangle(double phase) {
        const double p = phase - std::floor(phase);
        return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    }
    // Odd harmonics at 1/n: a square with rounded edges.
    static float square(double phase, int harmonics) {
        double sum = 0;
        for (int n = 1; n <= 2 * harmonics - 1; n += 2) {
            sum += std::sin(2.0 * Pi * n * phase) / n;
        }
        return static_cast<float>(sum * 4.0 / Pi * 0.8);
    }
    static float saw(double phase, int harmonics) {
        double sum = 0;
        for (int n = 1; n <= harmonics; ++n) {
            sum += std::sin(2.0 * Pi * n * phase) / n;
        }
        return static_cast<float>(sum * 2.0 / Pi * 0.8);
    }
    // Equal temperament, A4 (note 69) at 440 Hz.
    static double noteFrequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }
};

} // namespace Tessaro::Synth
