/*
 * Feeds made-up frame times to the readout and checks the log lines it writes, with no real clock
 * involved.
 */
#include "app/FrameTimeReadout.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FrameTimeReadoutTest : public ::testing::Test {
protected:
    // Captures from debug level up, since the readout logs at debug.
    TestSupport::LogCapture log{spdlog::level::debug};

    std::vector<std::string> lines() const { return log.lines(); }
};

TEST_F(FrameTimeReadoutTest, AveragesUpdateAndRenderTimeAndLogsThemOnceASecond) {
    Tessaro::App::FrameTimeReadout readout;
    for (int i = 0; i < 59; ++i) {
        readout.add(i % 2 == 0 ? 0.001 : 0.003, 0.0005, 6, 1.0 / 60.0);
    }
    EXPECT_TRUE(lines().empty()) << "not a second yet";
    // Evens the updates out at 30 of 1 ms and 30 of 3 ms, a mean of 2 ms. The added nanosecond
    // keeps rounding in the sum from falling short of a second.
    readout.add(0.003, 0.0005, 6, 1.0 / 60.0 + 1e-9);
    ASSERT_EQ(lines().size(), 1u);
    const std::string line = lines()[0];
    EXPECT_NE(line.find("[debug]"), std::string::npos) << line;
    for (const char* part :
         {"60 frames", "60 fps", "update 2.000 ms", "render 0.500 ms", "worst 3.500 ms", "6 draw calls"}) {
        EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
    }

    // The next line covers the next second only.
    for (int i = 0; i < 30; ++i) {
        readout.add(0.010, 0.002, 3, 1.0 / 30.0 + 1e-9);
    }
    ASSERT_EQ(lines().size(), 2u);
    // A mean of exactly 10 ms shows the first second's times were cleared.
    EXPECT_NE(lines()[1].find("update 10.000 ms, render 2.000 ms, worst 12.000 ms, 3 draw calls"), std::string::npos)
        << lines()[1];
}

} // namespace
