/*
 * Runs doors and a bridge with timers that shut them again some time after they opened, and checks
 * a progress bar that follows such a timer. timedDoor builds a door with its timer and feeds two
 * logs, one of door events and one of timer ends and values. progress adds the bar to the same
 * object, and runUntil moves engine time forward to the moment a check needs. The tests call
 * timedDoor first, because door and progress work on the root object it sets.
 */
#include "elements/DoorFixture.h"
#include "support/EngineTest.h"

#include "elements/BridgeTimedAdapter.h"
#include "elements/DoorTimedAdapter.h"
#include "elements/RotationBridge.h"
#include "elements/TimedProgressEffector.h"
#include "platform/ui/Slider.h"
#include "scripting/animation/VectorAnimation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Platform;
using Tessaro::DoorStates;
using Tessaro::Game::DoorTimedAdapter;
using Tessaro::Game::TimedProgressEffector;
using Tessaro::Game::TwoSidedRotationDoor;

namespace {

// Allowed error for measured waits: events are noticed while a frame runs, so a wait can come out
// up to a frame off.
constexpr double Frame = 1.0 / 60.0;

class TimedAdapterTest : public TestSupport::EngineTest {
protected:
    SceneObject* root = nullptr;
    TestSupport::EventLog events{engine};
    std::vector<double> timeEnds;
    std::vector<float> values;

    // A door opening and closing in 0.5 s with a timer; `more` adds to it before its first frame.
    DoorTimedAdapter& timedDoor(std::function<void(DoorTimedAdapter&)> more = {}) {
        root = &object("door");
        // Kept inactive while the parts are added and set up, so that they come to life complete.
        root->setActive(false);
        TwoSidedRotationDoor& door = TestSupport::addRotationDoor(*root, DoorStates::CLOSED);
        auto& timer = root->addComponent<DoorTimedAdapter>();
        // Calling an empty std::function throws, so the default argument has to be skipped. By
        // this point root is set and the door and timer exist, which lets the callback call
        // progress.
        if (more) {
            more(timer);
        }
        root->setActive(true);
        TestSupport::watchDoor(events, door);
        // Connected before the first frame, so that nothing the timer reports from then on is
        // missed.
        connections += timer.OnTimeEnd().addListener([this] { timeEnds.push_back(engine.time().time()); });
        connections += timer.OnTimeChanged().addListener([this](float v) { values.push_back(v); });
        frame();
        return timer;
    }
    TwoSidedRotationDoor& door() { return *root->getComponent<TwoSidedRotationDoor>(); }
    void runUntil(double time) {
        // Takes an absolute engine time and returns at once if it has passed. The 1e-9 keeps a sum
        // of frame times that lands just under the target from costing an extra frame.
        while (engine.time().time() < time - 1e-9) {
            frame();
        }
    }
    // A slider on a child of the door, scaled in and out by an effector that follows the timer.
    TimedProgressEffector& progress() {
        Slider& slider = root->createChild("bar").addComponent<Slider>();
        // An uneven scale, so that a bar scaled in to (1, 1, 1) instead of its own size would be
        // noticed.
        slider.sceneObject().transform().setLocalScale({2, 1, 1});
        slider.setValue(1.0f);
        auto& effector = root->addComponent<TimedProgressEffector>();
        effector.progressBar = slider;
        effector.progressFadIn = Tessaro::Animation::FloatAnimation::linear(0, 1, 0.2f);
        return effector;
    }
};

TEST_F(TimedAdapterTest, AnOpenedDoorClosesTheTimeAfterItsOpeningEnded) {
    // No time is set here, so the 5 s expected below are the timer's default.
    timedDoor();
    door().open();
    // Opening takes 0.5 s, the wait 5 s and closing 0.5 s, so all is over at about 6 s.
    runUntil(10.0);
    EXPECT_EQ(events.names, (std::vector<std::string>{"startOpening", "opened", "startClosing", "closed"}));
    EXPECT_NEAR(events.timeOf("startClosing") - events.timeOf("opened"), 5.0, Frame + 1e-6);
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.front(), 5.0f) << "counts down from the time";
    // Sorted when read backwards means that the values do not rise from one report to the next.
    EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend()));
    EXPECT_LT(values.back(), 0.1f);
}

TEST_F(TimedAdapterTest, ADoorClosedEarlyAndOpenedAgainClosesWhenTheFirstRunEndsAndTheSecondRunFindsItShut) {
    timedDoor();
    door().open();
    runUntil(1.0);
    const double firstOpened = events.timeOf("opened");
    ASSERT_GT(firstOpened, 0.0);
    door().close();
    runUntil(2.0);
    ASSERT_EQ(door().State(), DoorStates::CLOSED);
    door().open();
    // The door is first open at about 0.5 s and again at about 2.5 s, so the two runs end at about
    // 5.5 s and 7.5 s. The first end shuts the door by about 6 s, which leaves the second nothing
    // to close.
    runUntil(12.0);
    // The index counts from 0, so 1 asks for the second time the event was logged.
    const double secondOpened = events.timeOf("opened", 1);
    EXPECT_EQ(events.names, (std::vector<std::string>{"startOpening", "opened", "startClosing", "closed",
                                                      "startOpening", "opened", "startClosing", "closed"}));
    EXPECT_NEAR(events.timeOf("startClosing", 1) - firstOpened, 5.0, Frame + 1e-6)
        << "the first run still ends five seconds after the first opening";
    ASSERT_EQ(timeEnds.size(), 2u) << "both runs ended";
    EXPECT_NEAR(timeEnds[1] - secondOpened, 5.0, Frame + 1e-6);
    EXPECT_GT(timeEnds[1], events.timeOf("closed", 1)) << "the second run's close found the door shut";
    EXPECT_EQ(door().State(), DoorStates::CLOSED);
}

TEST_F(TimedAdapterTest, TheBarPopsInFollowsTheRunAndPopsOutAtItsEnd) {
    for (const bool countdown : {true, false}) {
        SCOPED_TRACE(countdown ? "countdown" : "count up");
        values.clear();
        TimedProgressEffector* effector = nullptr;
        timedDoor([&](DoorTimedAdapter& timer) {
            timer.countdown = countdown;
            timer.time = 2.0f;
            effector = &progress();
        });
        Slider& slider = *effector->progressBar;
        SceneObject& bar = slider.sceneObject();
        EXPECT_FALSE(bar.activeSelf()) << "hidden until a run starts";
        std::vector<float> shown;
        // Connected after the setup, so the value of 1 that progress gives the slider is not among
        // the recorded ones.
        connections += slider.OnValueChanged().addListener([&](float v) { shown.push_back(v); });

        const double start = engine.time().time();
        root->getComponent<DoorTimedAdapter>()->startTime();
        EXPECT_TRUE(bar.activeSelf());
        // 0.3 s is past the 0.2 s scaling in, so the bar must have its full size by now.
        runUntil(start + 0.3);
        EXPECT_EQ(bar.transform().localScale(), glm::vec3(2, 1, 1)) << "scaled in to the size it was made with";
        runUntil(start + 1.0);
        // Halfway through a 2 s run both directions show 0.5. A single frame moves the bar by
        // about 0.008, well inside the tolerance.
        EXPECT_NEAR(slider.Value(), 0.5f, 0.02f);
        runUntil(start + 3.0);
        EXPECT_FALSE(bar.activeSelf()) << "scaled out and hidden after the end";
        // Makes sure there are values to judge: an empty list would count as sorted and has no
        // front or back.
        ASSERT_GT(shown.size(), 10u);
        EXPECT_EQ(std::is_sorted(shown.begin(), shown.end()), !countdown)
            << (countdown ? "drains from full" : "fills from empty");
        EXPECT_NEAR(shown.front(), countdown ? 1.0f : 0.0f, 0.01f);
        EXPECT_NEAR(shown.back(), countdown ? 0.0f : 1.0f, 0.02f);
    }
}

TEST_F(TimedAdapterTest, ARunStartedWhileTheBarScalesOutKeepsItShown) {
    TimedProgressEffector* effector = nullptr;
    DoorTimedAdapter& timer = timedDoor([&](DoorTimedAdapter& t) {
        t.time = 0.5f;
        effector = &progress();
    });
    SceneObject& bar = effector->progressBar->sceneObject();
    timer.startTime();
    // Ends 0.05 s after the 0.5 s run, early in the scaling out, so the next start falls in the
    // middle of it.
    runUntil(engine.time().time() + 0.55);
    ASSERT_EQ(timeEnds.size(), 1u) << "the first run is over and its bar scaling out";
    timer.startTime();
    // 0.3 s covers the 0.2 s scaling in but not the new 0.5 s run, so the bar should be at full
    // size and still in use.
    runUntil(engine.time().time() + 0.3);
    EXPECT_TRUE(bar.activeSelf()) << "the old scaling out does not hide the new run's bar";
    EXPECT_EQ(bar.transform().localScale(), glm::vec3(2, 1, 1));
}

TEST_F(TimedAdapterTest, ARunOfNoTimeEndsAtOnceAndShowsAnEmptyBar) {
    TimedProgressEffector* effector = nullptr;
    DoorTimedAdapter& timer = timedDoor([&](DoorTimedAdapter& t) {
        t.time = 0.0f;
        effector = &progress();
    });
    timer.startTime();
    frames(2);
    ASSERT_EQ(timeEnds.size(), 1u);
    EXPECT_EQ(values, std::vector<float>{0.0f});
    // NaN compares unequal to everything, so this check would also fail if the share were worked
    // out as 0 / 0.
    EXPECT_EQ(effector->progressBar->Value(), 0.0f) << "a number, not 0 / 0";

    timer.time = -3.0f;
    timer.startTime();
    frames(2);
    EXPECT_EQ(timeEnds.size(), 2u) << "a time below zero counts as none";
}

TEST_F(TimedAdapterTest, DisablingTheAdapterStopsItsRunsWithoutAnEnd) {
    DoorTimedAdapter& timer = timedDoor();
    door().open();
    runUntil(2.0);
    timer.setEnabled(false);
    // The door was open at about 0.5 s, so the run would have ended at about 5.5 s; waiting until
    // 8 s shows that it was dropped and not just delayed.
    runUntil(8.0);
    EXPECT_TRUE(timeEnds.empty());
    EXPECT_EQ(door().State(), DoorStates::OPEN);
}

TEST_F(TimedAdapterTest, ABridgeTurnsUncrossableTheTimeAfterItBecameCrossable) {
    SceneObject& made = object("bridge");
    made.setActive(false);
    auto& bridge = made.addComponent<Tessaro::Game::RotationBridge>();
    bridge.target = made.createChild("deck").transform();
    bridge.rotateUpAnimation = Tessaro::Animation::VectorAnimation::linear({0, 0, 0}, {90, 0, 0}, 0.5f);
    auto& timer = made.addComponent<Tessaro::Game::BridgeTimedAdapter>();
    timer.time = 3.0f;
    made.setActive(true);
    std::vector<double> crossable;
    std::vector<double> rising;
    connections += bridge.OnCrossable().addListener([&] { crossable.push_back(engine.time().time()); });
    connections += bridge.OnStartToUncrossable().addListener([&] { rising.push_back(engine.time().time()); });
    frame();
    bridge.toCrossable();
    // Leaves room for the turn down, the 3 s wait and the turn back up, so that the final state
    // can be checked as well.
    runUntil(6.0);
    ASSERT_EQ(crossable.size(), 1u);
    ASSERT_EQ(rising.size(), 1u);
    EXPECT_NEAR(rising[0] - crossable[0], 3.0, Frame + 1e-6);
    EXPECT_EQ(bridge.State(), Tessaro::BridgeStates::UNCROSSABLE);
}

TEST_F(TimedAdapterTest, TheBarNeedsATimer) {
    SceneObject& plain = object("plain door");
    TestSupport::addRotationDoor(plain, DoorStates::CLOSED);
    auto& effector = plain.addComponent<TimedProgressEffector>();
    effector.progressBar = plain.createChild("bar").addComponent<Slider>();
    frame();
    // The missing timer shows up as a reported error, not as an exception leaving frame. The count
    // is asserted first because the next check reads entry 0.
    ASSERT_EQ(engine.reportedErrors().size(), 1u);
    EXPECT_EQ(engine.reportedErrors()[0], "MissingComponentException: TwoSidedRotationDoor: Adapter ITimedAdapter is "
                                          "required by TimedProgressEffector but is missing");
}

} // namespace
