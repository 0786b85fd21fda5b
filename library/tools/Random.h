#pragma once

#include <cstdint>
#include <random>

namespace Varnel::Tools {

// Seedable pseudo-random generator. The engine is the standard 32-bit Mersenne twister, whose output the
// language pins down exactly; the mapping to ranges is our own, because the standard distributions differ
// between libraries and replays must draw the same numbers everywhere.
class Random {
public:
    // The twister's customary default seed.
    static constexpr std::uint32_t DEFAULT_SEED = 5489u;

    Random() : Random(DEFAULT_SEED) {}
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    // A generator seeded from the clock, as the class-wide generators are.
    static Random fromClock() { return Random(clockSeed()); }
    // The current local time in 100-nanosecond ticks since 0001-01-01, modulo 2147483647.
    static std::uint32_t clockSeed();

    void seed(std::uint32_t seed) { engine_.seed(seed); }

    // In [0, 2147483647].
    int next();
    // In [0, maxExclusive); 0 when maxExclusive is 0. A negative bound is an argument error.
    int next(int maxExclusive);
    // In [minInclusive, maxExclusive); minInclusive when both are equal. min > max is an argument error.
    int next(int minInclusive, int maxExclusive);
    // In [0, 1), 53 random bits.
    double nextDouble();
    // In [0, 1), 24 random bits.
    float nextFloat();

private:
    std::uint32_t below(std::uint32_t bound);

    std::mt19937 engine_;
};

} // namespace Varnel::Tools
