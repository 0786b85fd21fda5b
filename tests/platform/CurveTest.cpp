/*
 * Checks the keyframe curve: its values between, at and outside the keys, the ready-made linear
 * and eased shapes, and the order in which keys are kept. The two shapes are compared with their
 * formulas over a table of spans and fractions, and the other tests use small curves whose values
 * can be worked out by hand. Exact comparison is used where a key's own value must come back
 * unchanged.
 */
#include "platform/Curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using Platform::Curve;
using Platform::Keyframe;

namespace {

struct Span {
    float ts, vs, te, ve;
};

// Ordinary spans, a falling one, a negative start time and one far from the origin.
const Span SPANS[] = {{0, 0, 1, 1}, {0, 0, 1, 10}, {2, 5, 4, -3}, {-1, 100, 0.5f, 100.5f}, {1000, -20, 1003, 40}};
const float FRACTIONS[] = {0.0f, 0.1f, 0.25f, 0.3f, 0.5f, 0.6f, 0.9f, 0.999f, 1.0f};

// The time at fraction s of the span: for the span from 2 to 4, s = 0.25 gives 2.5.
float at(const Span& span, float s) {
    return span.ts + (span.te - span.ts) * s;
}

} // namespace

TEST(CurveTest, WithoutKeysIsZeroAndWithOneKeyIsConstant) {
    const Curve empty;
    EXPECT_EQ(empty.evaluate(-5), 0.0f);
    EXPECT_EQ(empty.evaluate(3), 0.0f);

    // The steep tangents must have no effect, since one key leaves no interval to interpolate
    // over.
    const Curve single({Keyframe{2, 7, 100, -100}});
    for (float t : {-10.0f, 2.0f, 2.5f, 50.0f}) {
        EXPECT_EQ(single.evaluate(t), 7.0f) << t;
    }
}

// The non-zero tangents at both ends would show if the curve were extended along them.
TEST(CurveTest, HoldsTheEndValuesOutsideTheKeys) {
    const Curve curve({Keyframe{1, 3, 5, 5}, Keyframe{2, 8, -4, -4}});
    EXPECT_EQ(curve.evaluate(-100), 3.0f);
    EXPECT_EQ(curve.evaluate(1), 3.0f);
    EXPECT_EQ(curve.evaluate(2), 8.0f);
    EXPECT_EQ(curve.evaluate(1e9f), 8.0f);
}

TEST(CurveTest, LinearReproducesTheStraightLine) {
    for (const Span& span : SPANS) {
        const Curve curve = Curve::linear(span.ts, span.vs, span.te, span.ve);
        ASSERT_EQ(curve.keys().size(), 2u);
        for (float s : FRACTIONS) {
            const float t = at(span, s);
            // The fraction is worked out again from the rounded time. Around 1000 neighbouring
            // floats are about 0.00006 apart, so t does not lie exactly at s, and comparing with s
            // itself would measure that rounding instead of the curve.
            const float sActual = (t - span.ts) / (span.te - span.ts);
            EXPECT_FLOAT_EQ(curve.evaluate(t), span.vs + (span.ve - span.vs) * sActual) << span.ts << " s=" << s;
        }
        EXPECT_EQ(curve.evaluate(span.te), span.ve);
    }
}

TEST(CurveTest, EaseInOutReproducesTheSmoothStep) {
    for (const Span& span : SPANS) {
        const Curve curve = Curve::easeInOut(span.ts, span.vs, span.te, span.ve);
        ASSERT_EQ(curve.keys().size(), 2u);
        for (float s : FRACTIONS) {
            const float t = at(span, s);
            // The reference is computed in double, so that its own rounding stays out of the
            // comparison. For the span from 0 to 10 at u = 0.25 it is 10 * (0.1875 - 0.03125) =
            // 1.5625.
            const double u = (static_cast<double>(t) - span.ts) / (static_cast<double>(span.te) - span.ts);
            const double expected = span.vs + (static_cast<double>(span.ve) - span.vs) * (3 * u * u - 2 * u * u * u);
            EXPECT_FLOAT_EQ(curve.evaluate(t), static_cast<float>(expected)) << span.ts << " s=" << s;
        }
    }
}

TEST(CurveTest, FrameStepsOnTheLinearShapeLandOnTheLine) {
    // The way an animation samples it: 0.3 s frames on 0 to 10 over 1 s.
    const Curve curve = Curve::linear(0, 0, 1, 10);
    // elapsed is summed in floats as a running animation would do, so the times are slightly off
    // 0.3, 0.6 and 0.9 and a tolerance is needed.
    float elapsed = 0;
    for (float expected : {0.0f, 3.0f, 6.0f, 9.0f}) {
        EXPECT_NEAR(curve.evaluate(elapsed), expected, 1e-5f);
        elapsed += 0.3f;
    }
}

// A span of no length would divide by zero, so a single key with the start value 4 is kept and the
// end value 9 is dropped.
TEST(CurveTest, EqualStartAndEndTimesGiveOneConstantKey) {
    for (const Curve& curve : {Curve::linear(2, 4, 2, 9), Curve::easeInOut(2, 4, 2, 9)}) {
        ASSERT_EQ(curve.keys().size(), 1u);
        EXPECT_EQ(curve.keys()[0].time, 2.0f);
        EXPECT_EQ(curve.keys()[0].value, 4.0f);
        EXPECT_EQ(curve.evaluate(0), 4.0f);
        EXPECT_EQ(curve.evaluate(2), 4.0f);
        EXPECT_EQ(curve.evaluate(3), 4.0f);
    }
}

// The third field of a Keyframe is the in tangent and the fourth the out tangent. At s = 0.5 the
// weights h10 and h11 are 0.125 and -0.125, so the interval of 2 gives 2 * (0.125 + 0.125) = 0.5;
// leaving out the interval would give 0.25.
TEST(CurveTest, UsesTheOutTangentOnTheLeftAndTheInTangentOnTheRightScaledByTheInterval) {
    // Flat ends at value 0; the unused tangents are huge so that reading the wrong one shows.
    const Curve curve({Keyframe{0, 0, 999, 1}, Keyframe{2, 0, -1, 999}});
    // 2 · (h10 · 1 + h11 · -1) = 2 · (s - s²) at s = 0.5.
    EXPECT_FLOAT_EQ(curve.evaluate(1), 0.5f);
    // At s = 0.25: 2 · (0.25 - 0.0625).
    EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 0.375f);
}

TEST(CurveTest, KeysStaySortedByTime) {
    // The keys are given out of order, so the constructor has to sort too. addKey returns the
    // index at which the key ends up, which later insertions in front of it can shift.
    Curve curve({Keyframe{3, 30, 0, 0}, Keyframe{1, 10, 0, 0}});
    EXPECT_EQ(curve.addKey(2, 20), 1u);
    EXPECT_EQ(curve.addKey(Keyframe{0, 0, 0, 0}), 0u);
    EXPECT_EQ(curve.addKey(4, 40), 4u);
    std::vector<float> times;
    for (const Keyframe& key : curve.keys()) {
        times.push_back(key.time);
    }
    EXPECT_EQ(times, (std::vector<float>{0, 1, 2, 3, 4}));
    EXPECT_EQ(curve.evaluate(2), 20.0f);
    // Halfway between two keys with equal tangents the tangent terms cancel, which leaves the mean
    // of 30 and 40.
    EXPECT_EQ(curve.evaluate(3.5f), 35.0f);
}

TEST(CurveTest, KeysAtTheSameTimeMakeAJumpInsteadOfADivisionByZero) {
    Curve curve;
    curve.addKey(0, 0);
    curve.addKey(1, 0);
    // A key at a time already present goes after the existing one, hence index 2. At exactly that
    // time the later key wins, and just before it the earlier one still holds.
    EXPECT_EQ(curve.addKey(1, 5), 2u);
    curve.addKey(2, 5);
    EXPECT_EQ(curve.evaluate(0.99f), 0.0f);
    EXPECT_EQ(curve.evaluate(1), 5.0f);
    EXPECT_EQ(curve.evaluate(1.5f), 5.0f);
}

// An infinite tangent on either side of an interval makes it a step: the first interval has it on
// its left key, the second on its right. Put into the cubic formula it would give infinity or NaN.
// At the right key's own time the new value applies, and a NaN time gives NaN.
TEST(CurveTest, AnInfiniteTangentHoldsTheLeftValue) {
    const float inf = std::numeric_limits<float>::infinity();
    const Curve curve({Keyframe{0, 1, 0, inf}, Keyframe{1, 9, 0, 0}, Keyframe{2, 3, inf, 0}});
    EXPECT_EQ(curve.evaluate(0.5f), 1.0f);
    EXPECT_EQ(curve.evaluate(1.5f), 9.0f);
    EXPECT_EQ(curve.evaluate(2), 3.0f);
    EXPECT_TRUE(std::isnan(curve.evaluate(std::numeric_limits<float>::quiet_NaN())));
}
