/*
 * Follows a bar that writes the progress of a timed run to a slider and raises an event at the
 * run's start and another at its end. The fixture counts both events and steps quarter-second
 * frames, so the expected values are exact fractions. A run needs a slider to write to and a bar
 * that stays active.
 */
#include "support/EngineTest.h"

#include "platform/Errors.h"
#include "platform/ui/Slider.h"
#include "ui/presenter/TimedProgressBar.h"

#include <gtest/gtest.h>

namespace {

using Tessaro::UI::TimedProgressBar;

// A bar and its slider, run with frames of a quarter second (the longest frame game time counts).
class TimedProgressBarTest : public TestSupport::EngineTest {
protected:
    static constexpr float Frame = 0.25f;
    TimedProgressBar* bar = nullptr;
    Platform::Slider* slider = nullptr;
    int starts = 0;
    int ends = 0;

    void SetUp() override {
        Platform::SceneObject& holder = object("bar");
        slider = &holder.addComponent<Platform::Slider>();
        // Half way is neither end, so the first value a run writes shows in either direction.
        slider->setValue(0.5f);
        bar = &holder.addComponent<TimedProgressBar>();
        bar->slider = Platform::Ref<Platform::Slider>(slider);
        connections += bar->OnTimeStart().addListener([this] { ++starts; });
        connections += bar->OnTimeEnd().addListener([this] { ++ends; });
        frame(Frame);
    }
};

TEST_F(TimedProgressBarTest, EmptiesOverItsTimeUnlessItFills) {
    ASSERT_FLOAT_EQ(bar->Time(), 1.0f) << "the construction default";
    ASSERT_FALSE(bar->fill);
    bar->setTime(2.0f);
    bar->startTime();
    EXPECT_EQ(starts, 1) << "before startTime returns";
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    frames(4, Frame);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    frames(4, Frame);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    EXPECT_EQ(ends, 0);
    frame(Frame);
    EXPECT_EQ(ends, 1) << "one frame after the last value";
    frames(4, Frame);
    EXPECT_EQ(ends, 1);

    bar->fill = true;
    bar->startTime();
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    // Two frames are 0.5 s of the 2 s set above.
    frames(2, Frame);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
}

TEST_F(TimedProgressBarTest, RunsOverlapAndEachEnds) {
    bar->fill = true;
    bar->startTime();
    frames(2, Frame);
    bar->startTime();
    EXPECT_EQ(starts, 2);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f) << "the later run wrote last";
    // The first run has now had five frames, four to cover its 1 s and one to raise the end event;
    // the second has had three.
    frames(3, Frame);
    EXPECT_EQ(ends, 1) << "the earlier run was not stopped";
    frames(2, Frame);
    EXPECT_EQ(ends, 2);
    bar->startTime();
    frames(10, Frame);
    EXPECT_EQ(ends, 3) << "a bar whose runs ended starts afresh";
}

TEST_F(TimedProgressBarTest, DeactivatingTheBarEndsItsRunWithoutTheEndEvent) {
    bar->startTime();
    // One frame takes a quarter off the default 1 s; the eight that follow would outlast the run.
    frame(Frame);
    bar->sceneObject().setActive(false);
    frames(8, Frame);
    EXPECT_EQ(ends, 0);
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f) << "left where it was";

    bar->slider = {};
    bar->sceneObject().setActive(true);
    // The count stays at 1 from the run above, so the missing slider has to be found before the
    // start event is raised.
    EXPECT_THROW(bar->startTime(), Platform::MissingReferenceException);
    EXPECT_EQ(starts, 1) << "nothing raised for a bar without a slider";
}

} // namespace
