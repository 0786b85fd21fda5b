/*
 * Checks the value animations, which run as a routine on a host component and report through
 * start, value and end events. The fixture turns one frame into a fixed 0.3 s of game time and
 * logs the events in order, so each test can compare a whole run with a written-out list. These
 * tests cover the life of a run: finishing, restarting, stopping, losing its host and being moved
 * or destroyed. The last tests need no engine and check the curves and the interpolation formulas
 * alone.
 */
#include "support/EngineTest.h"

#include "scripting/animation/FloatAnimation.h"
#include "scripting/animation/QuaternionAnimation.h"
#include "scripting/animation/VectorAnimation.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Platform;
using namespace Tessaro::Animation;
using ::testing::FloatNear;
using ::testing::Pointwise;

namespace {

// Adds nothing to Component; it exists to have something to run routines on, and to be destroyed
// or deactivated without side effects.
class Host : public Component {};

class BehaviourBasedValueAnimationTest : public TestSupport::EngineTest {
protected:
    // Frames longer than 0.25 s are clipped, so 0.3 s of game time is 0.15 s at double speed. The
    // routine adds the current frame's time before its first wait, so one frame runs before any start,
    // as it would when a scene event starts the animation mid-frame.
    BehaviourBasedValueAnimationTest() {
        engine.time().setTimeScale(2);
        gameFrame();
    }
    // 0.15 s at double speed is 0.3 s of game time. A linear run from 0 to 10 over 1 s therefore
    // reports at 0, 0.3, 0.6 and 0.9, giving 0, 3, 6 and 9, and ends on the fourth frame after the
    // start, at 1.2.
    void gameFrame() { frame(0.15f); }
    void gameFrames(int n) {
        for (int i = 0; i < n; ++i) {
            gameFrame();
        }
    }

    // Logs "start", "value" and "end" in order; the values themselves go to values.
    void listen(FloatAnimation& animation) {
        // The connections are kept by the fixture, and the listeners write to the shared log and
        // values; a test that listens to several animations in turn clears the log between them.
        connections += animation.OnAnimationStart().addListener([this] { log.push_back("start"); });
        connections += animation.OnValueChanged().addListener([this](float v) {
            log.push_back("value");
            values.push_back(v);
        });
        connections += animation.OnAnimationEnd().addListener([this] { log.push_back("end"); });
    }
    // Wraps the given entries as one completed run: run({"value"}) is start, value, end.
    std::vector<std::string> run(std::vector<std::string> middle) {
        middle.insert(middle.begin(), "start");
        middle.push_back("end");
        return middle;
    }
    static std::vector<std::string> repeat(const char* entry, int n) { return std::vector<std::string>(n, entry); }

    // Default member initialisers run before the constructor's body, so the host already exists
    // when that first frame is played.
    Host& host = object("host").addComponent<Host>();
    std::vector<std::string> log;
    std::vector<float> values;
};

// No value at exactly the end: the last one is for the last frame whose t did not pass the time.
TEST_F(BehaviourBasedValueAnimationTest, ReportsEachFrameShortOfTheEndThenRaisesTheEnd) {
    for (bool reversed : {false, true}) {
        log.clear();
        values.clear();
        FloatAnimation animation = FloatAnimation::linear(0, 10, 1);
        listen(animation);
        reversed ? animation.startReversed(host) : animation.start(host);
        // start() runs the routine up to its first wait, so the start event and the value for t =
        // 0 come without any frame passing.
        EXPECT_EQ(log, (std::vector<std::string>{"start", "value"})) << "before start returns";
        gameFrames(3);
        EXPECT_EQ(log.size(), 5u) << "still running after the fourth value";
        // t becomes 1.2, past the time of 1, so this frame adds the end and no value: 5 entries
        // become 6.
        gameFrame();
        EXPECT_EQ(log, run(repeat("value", 4)));
        // A reversed run reads the curve from its end, so 0.3 s in it reports 10 - 3 = 7.
        const std::vector<float> expected = reversed ? std::vector<float>{10, 7, 4, 1} : std::vector<float>{0, 3, 6, 9};
        EXPECT_THAT(values, Pointwise(FloatNear(1e-4f), expected)) << (reversed ? "reversed" : "forwards");
        EXPECT_FALSE(animation.routine.isRunning());
        gameFrames(2);
        EXPECT_EQ(log.size(), 6u) << "nothing after the end";
    }
}

// One animation runs one routine, even when the second start names another executor.
TEST_F(BehaviourBasedValueAnimationTest, StartingAgainRestartsWithoutEndingTheInterruptedRun) {
    for (bool sameExecutor : {true, false}) {
        log.clear();
        values.clear();
        Host& other = sameExecutor ? host : object("other").addComponent<Host>();
        FloatAnimation animation = FloatAnimation::linear(0, 10, 1);
        listen(animation);
        animation.start(host);
        gameFrame();
        // Copied because the next start replaces animation.routine; the copy still refers to the
        // first run and can show that it was stopped.
        RoutineHandle first = animation.routine;
        animation.start(other);
        EXPECT_FALSE(first.isRunning());
        gameFrames(4);
        // The interrupted run leaves start and two values but no end. The second begins again from
        // 0 and takes its own four frames to finish.
        EXPECT_EQ(log, (std::vector<std::string>{"start", "value", "value", "start", "value", "value", "value", "value",
                                                 "end"}));
        EXPECT_THAT(values, Pointwise(FloatNear(1e-4f), std::vector<float>{0, 3, 0, 3, 6, 9}))
            << (sameExecutor ? "same executor" : "other executor");
    }
}

// A ping-pong loop restarts from the end handler, inside the routine that is ending.
TEST_F(BehaviourBasedValueAnimationTest, AnEndListenerMayStartItAgain) {
    FloatAnimation animation = FloatAnimation::linear(0, 10, 1);
    listen(animation);
    int ends = 0;
    connections += animation.OnAnimationEnd().addListener([&] {
        // Restarts once only; without the count, each end would start another run and the list
        // would never close.
        if (++ends == 1) {
            animation.startReversed(host);
        }
    });
    animation.start(host);
    // Four frames per run. The second starts within the frame that ends the first, so no frame is
    // lost between 9 and 10.
    gameFrames(8);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "value", "value", "value", "value", "end", "start", "value",
                                             "value", "value", "value", "end"}));
    EXPECT_THAT(values, Pointwise(FloatNear(1e-4f), std::vector<float>{0, 3, 6, 9, 10, 7, 4, 1}));
}

TEST_F(BehaviourBasedValueAnimationTest, StopEndsTheRunSilentlyAndIsHarmlessWhenIdle) {
    FloatAnimation animation = FloatAnimation::linear(0, 10, 1);
    listen(animation);
    animation.stop(); // never started
    animation.start(host);
    gameFrame();
    animation.stop();
    EXPECT_FALSE(animation.routine.isRunning());
    // More frames than the rest of the run would need, so a routine that survived the stop would
    // have logged further values and an end.
    gameFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "value", "value"}));
    animation.stop(); // already stopped
}

TEST_F(BehaviourBasedValueAnimationTest, SettingsChangedWhileRunningApplyFromTheNextStart) {
    FloatAnimation animation = FloatAnimation::linear(0, 10, 1);
    listen(animation);
    animation.start(host);
    // The running routine works with the settings it had at the start, so these four changes must
    // leave 0, 3, 6, 9 untouched.
    animation.setFrom(100);
    animation.setTo(200);
    animation.setTime(0.6f);
    // A flat curve with the value 1 throughout, so the next run reports the target, 200, every
    // time.
    animation.setNormalizedCurve(Curve::linear(0, 1, 1, 1));
    gameFrames(4);
    EXPECT_THAT(values, Pointwise(FloatNear(1e-4f), std::vector<float>{0, 3, 6, 9}));
    values.clear();
    animation.start(host);
    gameFrames(3);
    // With the time now 0.6, there are values at 0, 0.3 and 0.6; the third frame reaches 0.9 and
    // ends the run.
    EXPECT_THAT(values, Pointwise(FloatNear(1e-4f), std::vector<float>{200, 200, 200}));
    EXPECT_EQ(animation.From(), 100);
    EXPECT_EQ(animation.To(), 200);
    EXPECT_EQ(animation.Time(), 0.6f);
}

// The time value would be 0 / 0; the animation jumps to where its curve ends instead of reporting NaN.
TEST_F(BehaviourBasedValueAnimationTest, ZeroTimeReportsTheEndValueOnceThenEnds) {
    FloatAnimation animation = FloatAnimation::easeInOut(2, 8, 0);
    listen(animation);
    animation.start(host);
    gameFrame();
    // The start event still comes first and the end still follows, so listeners see a complete run
    // even without any duration.
    EXPECT_EQ(log, run({"value"}));
    EXPECT_THAT(values, testing::ElementsAre(8.0f));
}

TEST_F(BehaviourBasedValueAnimationTest, EventsAreCreatedEmptyOnFirstAccess) {
    FloatAnimation animation;
    EXPECT_EQ(animation.onValueChanged, nullptr);
    EXPECT_EQ(animation.onAnimationStart, nullptr);
    EXPECT_EQ(animation.onAnimationEnd, nullptr);
    // The accessor creates the event on the first call and must return that same object
    // afterwards; otherwise listeners added earlier would be lost.
    auto* first = &animation.OnValueChanged();
    EXPECT_EQ(first, &animation.OnValueChanged());
    EXPECT_EQ(first, animation.onValueChanged.get());
    EXPECT_EQ(first->listenerCount(), 0u);

    // A scene may leave all three empty: running creates them.
    FloatAnimation bare = FloatAnimation::linear(0, 1, 0.5f);
    bare.start(host);
    // Values fall at 0 and 0.3, and the next frame reaches 0.6, past 0.5. The run thus gets as far
    // as raising its end, which creates the last of the three events.
    gameFrames(3);
    EXPECT_NE(bare.onAnimationEnd, nullptr);
}

TEST_F(BehaviourBasedValueAnimationTest, DiesWithItsExecutorWithoutAnEndEvent) {
    const std::vector<std::pair<const char*, std::function<void(Host&)>>> cases = {
        {"object deactivated", [](Host& h) { h.sceneObject().setActive(false); }},
        {"object destroyed", [this](Host& h) { engine.destroy(h.sceneObject()); }},
        {"component destroyed", [this](Host& h) { engine.destroy(h); }},
    };
    for (const auto& [what, end] : cases) {
        // A new executor each time, since the case before has deactivated or destroyed its own.
        Host& executor = object("executor").addComponent<Host>();
        log.clear();
        FloatAnimation animation = FloatAnimation::linear(0, 10, 1);
        listen(animation);
        animation.start(executor);
        gameFrame();
        end(executor);
        EXPECT_FALSE(animation.routine.isRunning()) << what;
        gameFrames(5);
        EXPECT_EQ(log, (std::vector<std::string>{"start", "value", "value"})) << what;
        // The animation outlives its executor here, so stop() must not reach for the host it was
        // started on.
        animation.stop(); // on an executor that is gone
    }
}

// Level elements and presenters hold animations by value; one that goes away or is moved while it
// runs must not leave a routine behind that still points at it.
TEST_F(BehaviourBasedValueAnimationTest, ARunningAnimationTakesItsRoutineAlongWhenItGoes) {
    auto held = std::make_unique<FloatAnimation>(FloatAnimation::linear(0, 10, 1));
    listen(*held);
    held->start(host);
    // The copied handle outlives the animation, which makes it possible to ask about the routine
    // after the animation has been destroyed.
    RoutineHandle routine = held->routine;
    held.reset();
    EXPECT_FALSE(routine.isRunning());
    gameFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "value"}));

    log.clear();
    FloatAnimation source = FloatAnimation::linear(0, 10, 1);
    listen(source);
    source.start(host);
    // Moving ends the run instead of handing it over, because the routine refers to the animation
    // at its old address. Settings and listeners do travel, so the new object can simply be
    // started again.
    FloatAnimation moved = std::move(source);
    EXPECT_FALSE(source.routine.isRunning());
    EXPECT_FALSE(moved.routine.isRunning());
    moved.start(host);
    gameFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "value", "start", "value", "value", "value", "value", "end"}))
        << "the listeners moved along";
}

TEST(AnimationFactoriesTest, ShapeTheNormalisedCurveAndKeepTheirArguments) {
    const FloatAnimation linear = FloatAnimation::linear(2, 4, 1.5f);
    const FloatAnimation eased = FloatAnimation::easeInOut(2, 4, 1.5f);
    EXPECT_EQ(linear.From(), 2);
    EXPECT_EQ(linear.To(), 4);
    EXPECT_EQ(linear.Time(), 1.5f);
    for (float s : {0.0f, 0.25f, 0.5f, 1.0f}) {
        EXPECT_FLOAT_EQ(linear.NormalizedCurve().evaluate(s), s);
        // The eased curve is 3s² - 2s³, flat at both ends. At s = 0.25 that is 0.1875 - 0.03125 =
        // 0.15625, the number the vector animation is checked against below.
        EXPECT_FLOAT_EQ(eased.NormalizedCurve().evaluate(s), 3 * s * s - 2 * s * s * s);
    }
    const glm::vec3 a(1, 2, 3), b(4, 5, 6);
    const VectorAnimation vector = VectorAnimation::easeInOut(a, b, 2);
    EXPECT_EQ(vector.From(), a);
    EXPECT_EQ(vector.To(), b);
    EXPECT_FLOAT_EQ(vector.NormalizedCurve().evaluate(0.25f), 0.15625f);
    const glm::quat q = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const QuaternionAnimation rotation = QuaternionAnimation::linear(glm::identity<glm::quat>(), q, 3);
    EXPECT_EQ(rotation.To(), q);
    EXPECT_EQ(rotation.Time(), 3);
    EXPECT_FLOAT_EQ(rotation.NormalizedCurve().evaluate(0.25f), 0.25f);
}

// Overshooting curves carry the value beyond from and to.
TEST(AnimationInterpolationTest, FloatAndVectorAreUnclampedLerps) {
    const FloatAnimation floats;
    const VectorAnimation vectors;
    for (float u : {-0.5f, 0.0f, 0.25f, 1.0f, 1.5f}) {
        // The ends are passed in, so the default-made animations serve as plain functions. With u
        // = 1.5 the float gives 25 and with u = -0.5 it gives 5; a clamped version would stop at
        // 20 and 10.
        EXPECT_FLOAT_EQ(floats.calculateCurrentValue(10, 20, u), 10 + 10 * u) << u;
        const glm::vec3 v = vectors.calculateCurrentValue({0, 10, -4}, {2, 0, 4}, u);
        EXPECT_FLOAT_EQ(v.x, 2 * u) << u;
        EXPECT_FLOAT_EQ(v.y, 10 - 10 * u) << u;
        EXPECT_FLOAT_EQ(v.z, -4 + 8 * u) << u;
    }
}

glm::vec3 forwardTurnedBy(const glm::quat& q) {
    return q * glm::vec3(0, 0, 1);
}

// The angle about the vertical axis, 0 when facing +Z and 90 when facing +X. atan2 keeps it within
// -180 to 180, so a turn beyond 180 would read as negative.
float yawDegrees(const glm::quat& q) {
    const glm::vec3 f = forwardTurnedBy(q);
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST(AnimationInterpolationTest, QuaternionsTurnTheShortWayAndStayUnit) {
    const QuaternionAnimation animation;
    const glm::vec3 up(0, 1, 0);
    const glm::quat from = glm::angleAxis(glm::radians(-80.0f), up);
    // Quaternions hold half angles, here -40 and 40 degrees, so the dot product is cos 80, about
    // 0.17. Negating one of the two makes it -0.17, which without a sign correction would send the
    // turn the long way round.
    const glm::quat to = glm::angleAxis(glm::radians(80.0f), up);
    // Same rotations, but the signs put the quaternions on opposite sides: the dot product is negative.
    struct Case {
        const char* what;
        glm::quat from, to;
    };
    for (const Case& c :
         {Case{"same hemisphere", from, to}, Case{"negated end", from, -to}, Case{"negated start", -from, to}}) {
        // Short way from -80 to +80 passes 0; the long way would pass 180.
        EXPECT_NEAR(yawDegrees(animation.calculateCurrentValue(c.from, c.to, 0.5f)), 0.0f, 1e-3f) << c.what;
        EXPECT_NEAR(yawDegrees(animation.calculateCurrentValue(c.from, c.to, 0.0f)), -80.0f, 1e-3f) << c.what;
        EXPECT_NEAR(yawDegrees(animation.calculateCurrentValue(c.from, c.to, 1.0f)), 80.0f, 1e-3f) << c.what;
        for (float u : {0.25f, 0.5f, 1.5f}) {
            const glm::quat q = animation.calculateCurrentValue(c.from, c.to, u);
            // Checked beyond the end as well: a quaternion that is not of unit length would scale
            // what it turns.
            EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f) << c.what << " u=" << u;
            const float yaw = yawDegrees(q);
            EXPECT_TRUE(u > 1 ? yaw > 80 : (yaw > -80 && yaw < 80)) << c.what << " u=" << u << " yaw " << yaw;
        }
    }
    const QuaternionAnimation defaults;
    // The default must be a real rotation that turns nothing, not four zeros.
    EXPECT_EQ(defaults.From(), glm::identity<glm::quat>());
}

} // namespace
