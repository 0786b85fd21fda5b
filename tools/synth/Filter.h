#pragma once

#include "tools/synth/Wave.h"

#include <cmath>

namespace Tessaro::Synth {

// A two-pole filter (the usual biquad shapes). The cutoff may change from sample to sample for
// sweeps; its state starts at rest, so a filtered sound starts from silence.
class Filter {
public:
    enum class Shape { LowPass, HighPass, BandPass };

    Filter(Shape shape, double frequency, double q = 0.7071) : shape_(shape) { tune(frequency, q); }

    void tune(double frequency, double q = 0.7071) {
        const double w = 2.0 * Pi * std::fmin(frequency, SampleRate * 0.45) / SampleRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (shape_) {
        case Shape::LowPass:
            b0 = (1 - c) / 2;
            b1 = 1 - c;
            b2 = (1 - c) / 2;
            break;
        case Shape::HighPass:
            b0 = (1 + c) / 2;
            b1 = -(1 + c);
            b2 = (1 + c) / 2;
            break;
        case Shape::BandPass:
            b0 = alpha;
            b2 = -alpha;
            break;
        }
        const double a0 = 1 + alpha;
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2 * c / a0;
        a2_ = (1 - alpha) / a0;
    }

    float process(float input) {
        const double x = input;
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }

private:
    Shape shape_;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

} // namespace Tessaro::Synth
