#pragma once

#include <cstdint>

namespace Tessaro::Synth {

// White noise in [-1, 1] from a fixed seed, so every build writes the same files.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(static_cast<double>(state_) / 2147483647.5 - 1.0);
    }

private:
    std::uint32_t state_;
};

} // namespace Tessaro::Synth
