/*
 * Exercises coroutines owned by a component, driven frame by frame through the engine fixture.
 * Each test starts a body written as a lambda coroutine, advances time with frame() or frames(),
 * and then reads the locals or the shared log that the body wrote to. The lambdas capture by
 * reference, and a coroutine reaches its captures through the lambda object, so each lambda is a
 * named local that outlives the last frame its test runs.
 */
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace Platform;

namespace {

class Host : public Component {};

class RoutineTest : public TestSupport::EngineTest {
protected:
    // Created on first use, so a test that builds its own objects gets no extra one. Later calls
    // return the same component, which lets a test start, disable and stop routines on one owner.
    Host& host() {
        if (!host_) {
            host_ = &object("host").addComponent<Host>();
        }
        return *host_;
    }
    Host* host_ = nullptr;
    std::vector<std::string> log;
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    auto body = [&]() -> Routine {
        log.push_back("before");
        co_await Wait::nextFrame();
        log.push_back("after");
    };
    RoutineHandle handle = host().startRoutine(body());
    EXPECT_EQ(log, std::vector<std::string>{"before"});
    EXPECT_TRUE(handle.isRunning());
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
    EXPECT_FALSE(handle.isRunning());
}

TEST_F(RoutineTest, SecondsCountScaledGameTime) {
    int resumed = 0;
    auto body = [&]() -> Routine {
        co_await Wait::seconds(0.5);
        ++resumed;
    };
    host().startRoutine(body());
    frames(29); // 29/60 s < 0.5 s
    EXPECT_EQ(resumed, 0);
    // The 30th frame brings the sum to 30/60 = 0.5 s: the wait ends when its length is reached,
    // not a frame later.
    frame();
    EXPECT_EQ(resumed, 1);

    engine.time().setTimeScale(0);
    // This wait begins while the scale is 0 and is still pending when the scale becomes 2, so its
    // length cannot have been turned into real time at the start.
    host().startRoutine(body());
    frames(100);
    EXPECT_EQ(resumed, 1) << "no game time passes at time scale 0";
    engine.time().setTimeScale(2);
    frames(15); // 15/60 s real = 0.5 s of game time
    EXPECT_EQ(resumed, 2);
}

TEST_F(RoutineTest, UntilChecksOncePerFrameAndGoesOnAtOnceWhenAlreadyTrue) {
    int checks = 0;
    bool open = false;
    bool done = false;
    auto body = [&]() -> Routine {
        co_await Wait::until([&] {
            ++checks;
            return open;
        });
        done = true;
    };
    host().startRoutine(body());
    // The first check happens inside startRoutine, before any frame. Three frames then make 1 + 3
    // = 4, and the frame that finds the predicate true makes 5.
    EXPECT_EQ(checks, 1);
    frames(3);
    EXPECT_EQ(checks, 4);
    open = true;
    frame();
    EXPECT_TRUE(done);
    EXPECT_EQ(checks, 5);

    done = false;
    host().startRoutine(body());
    EXPECT_TRUE(done) << "a predicate that holds already does not wait";
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterOneGoesOn) {
    auto inner = [&]() -> Routine {
        log.push_back("inner 1");
        co_await Wait::nextFrame();
        log.push_back("inner 2");
    };
    auto outer = [&]() -> Routine {
        log.push_back("outer 1");
        co_await inner();
        log.push_back("outer 2");
    };
    RoutineHandle handle = host().startRoutine(outer());
    EXPECT_EQ(log, (std::vector<std::string>{"outer 1", "inner 1"}));
    // One frame does both: the inner wait ends, the inner body finishes, and the outer body goes
    // on in that same frame.
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"outer 1", "inner 1", "inner 2", "outer 2"}));
    EXPECT_FALSE(handle.isRunning());
}

TEST_F(RoutineTest, StopEndsOneRoutineStopAllEndsEvery) {
    int ticks = 0;
    auto ticker = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await Wait::nextFrame();
        }
    };
    RoutineHandle first = host().startRoutine(ticker());
    RoutineHandle second = host().startRoutine(ticker());
    // Each ticker counts before its first wait, so two starts give 2. With the first one stopped,
    // the next frame adds only the second one's tick, which makes 3.
    EXPECT_EQ(ticks, 2);
    first.stop();
    frame();
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(first.isRunning());
    EXPECT_TRUE(second.isRunning());
    host().stopAllRoutines();
    frame();
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(second.isRunning());
}

TEST_F(RoutineTest, RoutineMayStopItself) {
    // Declared ahead of the body, which captures it by reference, and filled only when
    // startRoutine returns. The body must therefore wait once before it uses the handle; code
    // ahead of that wait would still see it empty.
    RoutineHandle self;
    int after = 0;
    auto body = [&]() -> Routine {
        co_await Wait::nextFrame();
        self.stop();
        co_await Wait::nextFrame();
        // Two more frames pass after the stop, so this line would be reached if the second wait
        // were still resumed.
        ++after;
    };
    self = host().startRoutine(body());
    frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(self.isRunning());
}

// A routine dies with its component, with its object's deactivation, and never starts on a
// component that is not active and enabled.
TEST_F(RoutineTest, DiesWithItsOwner) {
    int ticks = 0;
    auto ticker = [&]() -> Routine {
        for (;;) {
            // Waits before it counts, so ticks holds resumptions only: 0 after the start and 1
            // after a frame.
            co_await Wait::nextFrame();
            ++ticks;
        }
    };
    struct Case {
        const char* what;
        // Takes the host, because each case reaches from it the thing to end: the component, its
        // object or the parent.
        std::function<void(Host&)> end;
    };
    const std::vector<Case> cases = {
        {"component destroyed", [&](Host& h) { engine.destroy(h); }},
        {"object destroyed", [&](Host& h) { engine.destroy(h.sceneObject()); }},
        {"object deactivated", [&](Host& h) { h.sceneObject().setActive(false); }},
        {"parent deactivated", [&](Host& h) { h.sceneObject().parent()->setActive(false); }},
    };
    for (const auto& c : cases) {
        // Every case builds a fresh parent and child, since the case before has destroyed or
        // deactivated part of its own.
        SceneObject& parent = object("parent");
        Host& h = parent.createChild("child").addComponent<Host>();
        ticks = 0;
        RoutineHandle handle = h.startRoutine(ticker());
        frame();
        ASSERT_EQ(ticks, 1) << c.what;
        c.end(h);
        // No frame lies between the end and this check, so the handle has to tell at once. The two
        // frames that follow show that no resumption was left pending.
        EXPECT_FALSE(handle.isRunning()) << c.what;
        frames(2);
        EXPECT_EQ(ticks, 1) << c.what;
    }

    SceneObject& idle = object("idle");
    idle.setActive(false);
    Host& inactive = idle.addComponent<Host>();
    // A refused start still returns a handle, one that is not running, so callers can query the
    // result in either case.
    EXPECT_FALSE(inactive.startRoutine(ticker()).isRunning());
    Host& disabled = object("disabled").addComponent<Host>();
    disabled.setEnabled(false);
    EXPECT_FALSE(disabled.startRoutine(ticker()).isRunning());
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsItsRoutines) {
    int ticks = 0;
    auto ticker = [&]() -> Routine {
        for (;;) {
            co_await Wait::nextFrame();
            ++ticks;
        }
    };
    host().startRoutine(ticker());
    // Unlike deactivating the object, this leaves a running routine alone, although a new one
    // would not start in this state.
    host().setEnabled(false);
    frames(2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(RoutineTest, AnErrorEndsTheRoutineAndIsReported) {
    auto failing = [&]() -> Routine {
        co_await Wait::nextFrame();
        // The exception leaves this body, comes out of the co_await in the outer one and ends that
        // as well, so "never" is not logged. It does not escape frame(); it is reported once, as
        // type name and message.
        throw InvalidOperationException("Door: cannot open");
    };
    auto outer = [&]() -> Routine {
        co_await failing();
        log.push_back("never");
    };
    RoutineHandle handle = host().startRoutine(outer());
    frame();
    EXPECT_FALSE(handle.isRunning());
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(engine.reportedErrors().size(), 1u);
    EXPECT_EQ(engine.reportedErrors()[0], "InvalidOperationException: Door: cannot open");
}

TEST_F(RoutineTest, PhysicsStepWaitResumesAfterEachStep) {
    int steps = 0;
    auto body = [&]() -> Routine {
        for (;;) {
            // The wait is taken up again after each step within the same frame, so the single
            // frame of 0.1 s resumes this body five times rather than once.
            co_await Wait::physicsStep();
            ++steps;
        }
    };
    host().startRoutine(body());
    frame(0.1f); // five steps of 0.02 s
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(engine.time().physicsStepCount(), 5u);
}

} // namespace
