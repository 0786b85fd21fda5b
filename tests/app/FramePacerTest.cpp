#include "app/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using Tessaro::App::FramePacer;

TEST(FramePacerTest, FramesStartOnASteadyScheduleAtTheTargetRate) {
    FramePacer pacer;
    struct Step {
        double now;
        double wait;
    };
    // 50 frames a second: a period of 0.02 s from the first frame at 1 s.
    for (const Step& step :
         std::initializer_list<Step>{{1.000, 0.0},   // the first frame starts at once
                                     {1.005, 0.015}, // a quick frame waits for its slot
                                     {1.030, 0.010}, // a slow one shortens the next wait, the schedule stays
                                     {1.065, 0.0},   // late by less than a period: at once, and catching up
                                     {1.200, 0.0},   // far behind: the schedule starts again from here
                                     {1.201, 0.019}}) {
        EXPECT_NEAR(pacer.wait(50, step.now), step.wait, 1e-9) << "at " << step.now;
    }
}

TEST(FramePacerTest, NoTargetLeavesThePaceToTheDisplayAndARestartForgetsTheSchedule) {
    FramePacer pacer;
    EXPECT_EQ(pacer.wait(-1, 1.0), 0.0);
    EXPECT_EQ(pacer.wait(0, 1.001), 0.0);
    pacer.wait(30, 2.0);
    pacer.restart(); // back from the background
    EXPECT_EQ(pacer.wait(30, 2.001), 0.0);
}

} // namespace
