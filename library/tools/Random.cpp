/*
 * Draws integers and fractions from the generator's own engine_, whose state moves on with the
 * draws. The sequence therefore depends on the seed and on the order and kind of calls:
 * nextDouble() uses two outputs, and a ranged draw may use several. Both ranged overloads go
 * through below(), which keeps the results evenly spread.
 */
#include "library/tools/Random.h"

#include "platform/Errors.h"

#include <chrono>
#include <ctime>
#include <string>

namespace Varnel::Tools {

std::uint32_t Random::clockSeed() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    // Ticks from 0001-01-01 to 1970-01-01.
    constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is in seconds, so an offset of one hour adds 36,000,000,000 ticks.
    const std::int64_t ticks = std::chrono::duration_cast<Ticks>(now.time_since_epoch()).count() +
                               static_cast<std::int64_t>(local.tm_gmtoff) * TICKS_PER_SECOND + UNIX_EPOCH_TICKS;
    return static_cast<std::uint32_t>(ticks % 2147483647);
}

int Random::next() {
    // Dropping one of the 32 bits keeps the result from turning negative.
    return static_cast<int>(engine_() >> 1);
}

int Random::next(int maxExclusive) {
    if (maxExclusive < 0) {
        throw Platform::ArgumentException("Random: maxExclusive can't be negative, was " +
                                          std::to_string(maxExclusive) + ".");
    }
    return static_cast<int>(below(static_cast<std::uint32_t>(maxExclusive)));
}

int Random::next(int minInclusive, int maxExclusive) {
    if (minInclusive > maxExclusive) {
        throw Platform::ArgumentException("Random: minInclusive " + std::to_string(minInclusive) +
                                          " is greater than maxExclusive " + std::to_string(maxExclusive) + ".");
    }
    // The width of [INT_MIN, INT_MAX) only fits unsigned.
    const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // next(-5, 5) has range 10 and gives -5 to 4. The sum is made in 64 bits because the offset
    // may exceed an int.
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + below(range));
}

double Random::nextDouble() {
    // 27 and 26 bits make up the 53. Separate statements fix which output becomes the high part.
    const std::uint32_t high = engine_() >> 5;
    const std::uint32_t low = engine_() >> 6;
    return (high * 67108864.0 + low) * (1.0 / 9007199254740992.0);
}

float Random::nextFloat() {
    // A float holds 24 bits exactly; with more, the largest values could round up to 1.
    return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
}

std::uint32_t Random::below(std::uint32_t bound) {
    // A zero bound would divide by zero below; returning early also leaves the sequence where it
    // was.
    if (bound == 0) {
        return 0;
    }
    // Drop the lowest 2^32 mod bound outputs so that every residue is equally likely.
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const std::uint32_t value = engine_();
        // For bound 10 the threshold is 6: outputs 0 to 5 are redrawn, leaving a count divisible
        // by 10.
        if (value >= threshold) {
            return value % bound;
        }
    }
}

} // namespace Varnel::Tools
