/*
 * Tests animations that sample a curve over game time and pass each value to their listeners.
 * Playing needs a component as executor: the first value arrives during the call, later ones once
 * per frame, and the returned handle tells whether the play still runs. Each play keeps its own
 * elapsed time and does not need the animation object afterwards, but it ends with its executor.
 * The clock runs at double speed, so frame lengths are given in game seconds and halved.
 */
#include "support/EngineTest.h"

#include "scripting/animation/AnimationExtensions.h"
#include "scripting/animation/ValueAnimation.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Platform;
using namespace Tessaro::Animation;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

namespace {

// Has no behaviour of its own; it only lends its object and lifetime to a play.
class Host : public Component {};

class ValueAnimationTest : public TestSupport::EngineTest {
protected:
    // Frames longer than 0.25 s are clipped, so 0.3 s of game time is 0.15 s at double speed.
    ValueAnimationTest() { engine.time().setTimeScale(2); }
    // The clip at 0.25 s of real time limits one call to 0.5 s of game time.
    void gameFrame(float gameSeconds = 0.3f) { frame(gameSeconds / 2); }

    Host& host = object("host").addComponent<Host>();
    std::vector<float> values;
    // Appends to the shared `values`, so tests that loop over cases clear that list before each
    // play.
    std::function<void(float)> record = [this](float v) { values.push_back(v); };
};

TEST(AnimationExtensionsTest, GetTimeIsTheLatestKeyTimeButNeverBelowZero) {
    struct Case {
        std::vector<float> keyTimes;
        float expected;
    };
    // Covers an empty curve and one whose keys all lie before zero; both count as zero length.
    const std::vector<Case> cases = {
        {{0.0f, 0.5f, 2.0f}, 2.0f}, {{}, 0.0f}, {{-3.0f, -1.0f}, 0.0f}, {{-1.0f, 0.75f}, 0.75f}};
    for (const Case& c : cases) {
        Curve curve;
        for (float t : c.keyTimes) {
            curve.addKey(t, 1.0f);
        }
        EXPECT_EQ(AnimationExtensions::getTime(curve), c.expected) << c.keyTimes.size() << " keys";
        EXPECT_EQ(ValueAnimation(curve).getDuration(), c.expected);
    }
}

// The first value comes inside play, one more at the end of each frame while elapsed <= duration, and
// then the value at the last key once more, so the end is always exact.
TEST_F(ValueAnimationTest, ReportsEveryFrameAndEndsExactlyOnTheLastKey) {
    struct Case {
        const char* what;
        ValueAnimation (*make)(float, float, float);
        float valueStart, valueEnd, time, frameSeconds;
        std::vector<float> expected;
    };
    // Linear from 0 to 10 moves by 3 every 0.3 s; the next step would be at 1.2, past the end, so
    // 10 is reported instead. Ease-in-out follows 3t² - 2t³: at t = 0.25 that is 0.15625, and 2 +
    // 4 * 0.15625 = 2.625. With zero time the start value is reported twice.
    const std::vector<Case> cases = {
        {"linear, 0.3 s frames", &ValueAnimation::linearAnimation, 0, 10, 1, 0.3f, {0, 3, 6, 9, 10}},
        // Frames that land on the last key report it twice: once in the loop, once after it.
        {"ease-in-out, 0.25 s frames",
         &ValueAnimation::easeInOutAnimation,
         2,
         6,
         1,
         0.25f,
         {2, 2.625f, 4, 5.375f, 6, 6}},
        {"zero time stays on the start value", &ValueAnimation::linearAnimation, 4, 8, 0, 0.3f, {4, 4}},
    };
    for (const Case& c : cases) {
        values.clear();
        ValueAnimation animation = c.make(c.valueStart, c.valueEnd, c.time);
        animation.addOnValueChanged(record);
        RoutineHandle handle = animation.play(host);
        EXPECT_THAT(values, ElementsAre(c.valueStart)) << c.what;
        // The limit of ten frames keeps a play that never ends from hanging the test.
        for (int i = 0; i < 10 && handle.isRunning(); ++i) {
            gameFrame(c.frameSeconds);
        }
        EXPECT_FALSE(handle.isRunning()) << c.what;
        EXPECT_THAT(values, Pointwise(FloatNear(1e-5f), c.expected)) << c.what;
        ASSERT_FALSE(values.empty());
        // Values on the way may differ by rounding, but the last one must match without tolerance.
        EXPECT_EQ(values.back(), c.expected.back()) << c.what << ": the end is exact";
    }
}

// Users make an animation, play it and let it go; the play must not depend on the object.
TEST_F(ValueAnimationTest, KeepsReportingAfterTheAnimationIsDroppedToEveryListenerInOrder) {
    std::vector<std::string> calls;
    {
        ValueAnimation animation = ValueAnimation::linearAnimation(0, 10, 1);
        // Adding 0.5 before the cast rounds to the nearest whole number, so 2.9999 is still logged
        // as 3.
        animation.addOnValueChanged(
            [&](float v) { calls.push_back("a" + std::to_string(static_cast<int>(v + 0.5f))); });
        animation.addOnValueChanged(
            [&](float v) { calls.push_back("b" + std::to_string(static_cast<int>(v + 0.5f))); });
        animation.play(host);
    }
    gameFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "b0", "a3", "b3"}));
}

// After the second shared frame the older play is at 0.6 s and reports 6, while the newer one is
// at 0.3 s and reports 3. They report in the order they were started.
TEST_F(ValueAnimationTest, SeveralPlaysOfOneAnimationRunSideBySide) {
    ValueAnimation animation = ValueAnimation::linearAnimation(0, 10, 1);
    animation.addOnValueChanged(record);
    animation.play(host);
    gameFrame();
    animation.play(host);
    EXPECT_THAT(values, Pointwise(FloatNear(1e-5f), std::vector<float>{0, 3, 0}));
    gameFrame();
    EXPECT_THAT(values, Pointwise(FloatNear(1e-5f), std::vector<float>{0, 3, 0, 6, 3}));
}

TEST_F(ValueAnimationTest, DiesWithItsExecutor) {
    const std::vector<std::pair<const char*, std::function<void(Host&)>>> cases = {
        {"object deactivated", [](Host& h) { h.sceneObject().setActive(false); }},
        {"object destroyed", [this](Host& h) { engine.destroy(h.sceneObject()); }},
        {"component destroyed", [this](Host& h) { engine.destroy(h); }},
    };
    for (const auto& [what, end] : cases) {
        Host& executor = object("executor").addComponent<Host>();
        values.clear();
        ValueAnimation animation = ValueAnimation::linearAnimation(0, 10, 1);
        animation.addOnValueChanged(record);
        RoutineHandle handle = animation.play(executor);
        gameFrame();
        end(executor);
        // Checked before another frame runs: the play ends together with its executor, not at the
        // next update.
        EXPECT_FALSE(handle.isRunning()) << what;
        for (int i = 0; i < 6; ++i) {
            gameFrame();
        }
        // The two values are the one from play and the one from the single frame before the end.
        // The six frames after it add up to 1.8 s, more than the animation would have needed.
        EXPECT_EQ(values.size(), 2u) << what << ": no value after the executor went";
    }

    SceneObject& idle = object("idle");
    idle.setActive(false);
    Host& inactive = idle.addComponent<Host>();
    values.clear();
    ValueAnimation animation = ValueAnimation::linearAnimation(0, 10, 1);
    animation.addOnValueChanged(record);
    // Not even the first value, which normally arrives inside play, is reported.
    EXPECT_FALSE(animation.play(inactive).isRunning());
    EXPECT_TRUE(values.empty()) << "an inactive executor runs nothing";
}

} // namespace
