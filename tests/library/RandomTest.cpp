/*
 * Pins down the random number generator, both its exact values and its statistical behaviour.
 * Known outputs of the 32-bit Mersenne Twister are mapped by hand to the expected integers and
 * fractions, so a change to the mapping shows up as a different value. Further tests cover replay
 * by seed, range limits, even distribution and refused bounds. The generators in the tests have
 * fixed seeds, so a run gives the same result each time.
 */
#include "library/tools/Random.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

using Varnel::Tools::Random;

namespace {

// The first outputs of the standard 32-bit twister seeded with 5489.
constexpr std::uint32_t RAW_1 = 3499211612u;
constexpr std::uint32_t RAW_2 = 581869302u;

std::vector<int> draw(Random& random, int count, int maxExclusive) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.next(maxExclusive));
    }
    return values;
}

} // namespace

TEST(RandomTest, MapsTheStandardTwisterOutputTheSameWayEverywhere) {
    Random random(5489);
    // Dropping the lowest bit leaves 31 bits, which fit a non-negative int: 3499211612 becomes
    // 1749605806.
    EXPECT_EQ(random.next(), static_cast<int>(RAW_1 >> 1));
    EXPECT_EQ(random.next(), static_cast<int>(RAW_2 >> 1));

    random.seed(5489);
    EXPECT_EQ(random.next(10), static_cast<int>(RAW_1 % 10));
    // The remainder is shifted by the lower bound: 581869302 % 10 is 2, so the result is -3.
    EXPECT_EQ(random.next(-5, 5), -5 + static_cast<int>(RAW_2 % 10));

    random.seed(5489);
    // The upper 24 bits are divided by 2^24. A float holds 24 bits exactly, so the result can't
    // round up to 1.
    EXPECT_FLOAT_EQ(random.nextFloat(), static_cast<float>(RAW_1 >> 8) / 16777216.0f);

    // 53 bits from two outputs; the well-known first double of this seed.
    random.seed(5489);
    EXPECT_DOUBLE_EQ(random.nextDouble(), 0.8147236863931789);

    // The default seed is the twister's own, whose 10000th output the language fixes.
    Random byDefault;
    for (int i = 0; i < 9999; ++i) {
        byDefault.next();
    }
    EXPECT_EQ(byDefault.next(), static_cast<int>(4123659995u >> 1));
}

TEST(RandomTest, SeedReplaysTheSameSequence) {
    Random first(20240611);
    const std::vector<int> expected = draw(first, 50, 1000);

    Random second(1);
    // A draw moves the state on first, so the test shows that seeding discards whatever came
    // before.
    second.next();
    second.seed(20240611);
    EXPECT_EQ(draw(second, 50, 1000), expected);

    Random other(20240612);
    EXPECT_NE(draw(other, 50, 1000), expected);
}

TEST(RandomTest, DrawsStayInsideTheirRange) {
    struct Case {
        int min;
        int max;
    };
    // The width from INT_MIN to INT_MAX is 2^32 - 1, which doesn't fit an int. The last pair
    // leaves a single possible value.
    const Case cases[] = {{0, 1}, {0, 7}, {-3, 4}, {-100, -90}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
    Random random(7);
    for (const Case& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            const int value = random.next(c.min, c.max);
            ASSERT_GE(value, c.min) << c.min << ".." << c.max;
            ASSERT_LT(value, c.max) << c.min << ".." << c.max;
        }
    }
    for (int i = 0; i < 2000; ++i) {
        ASSERT_GE(random.next(), 0);
        const double d = random.nextDouble();
        ASSERT_TRUE(d >= 0.0 && d < 1.0) << d;
        const float f = random.nextFloat();
        ASSERT_TRUE(f >= 0.0f && f < 1.0f) << f;
    }
}

TEST(RandomTest, EmptyAndSingleRangesGiveTheirLowerBound) {
    Random random(3);
    EXPECT_EQ(random.next(0), 0);
    EXPECT_EQ(random.next(1), 0);
    EXPECT_EQ(random.next(5, 5), 5);
    EXPECT_EQ(random.next(-8, -7), -8);
}

TEST(RandomTest, SmallRangesReachEveryValue) {
    Random random(11);
    std::vector<int> counts(6, 0);
    for (int i = 0; i < 6000; ++i) {
        ++counts[static_cast<std::size_t>(random.next(6))];
    }
    for (int count : counts) {
        // Each value is expected about 1000 times with a standard deviation near 29, so 800 leaves
        // a wide margin.
        EXPECT_GT(count, 800);
    }
}

TEST(RandomTest, WideRangesAreNotBiasedTowardsLowValues) {
    // A width of 3e9 leaves 2^32 mod 3e9 low residues that plain modulo would hit twice as often.
    const int min = -1'500'000'000;
    const int max = 1'500'000'000;
    const std::int64_t lowResidues = (std::int64_t{1} << 32) % 3'000'000'000LL;
    Random random(99);
    int low = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        // The distance from min can reach 2999999999, so it is taken in 64 bits to avoid int
        // overflow.
        if (static_cast<std::int64_t>(random.next(min, max)) - min < lowResidues) {
            ++low;
        }
    }
    const double fair = static_cast<double>(lowResidues) / 3e9;
    // There are 1294967296 low residues, so the fair share is about 0.43. Plain modulo would give
    // about 0.60, far outside the tolerance.
    EXPECT_NEAR(static_cast<double>(low) / draws, fair, 0.03);
}

TEST(RandomTest, RejectsInvertedBounds) {
    Random random;
    EXPECT_THROW(random.next(-1), Platform::ArgumentException);
    EXPECT_THROW(random.next(5, 4), Platform::ArgumentException);
}
