/*
 * Sums frame costs until a period of wall time has passed, then logs the averages and starts over
 * with the same period.
 */
#include "app/FrameTimeReadout.h"

#include "platform/Log.h"

#include <algorithm>

namespace Tessaro::App {

void FrameTimeReadout::add(double updateSeconds, double renderSeconds, int drawCalls, double frameSeconds) {
    update_ += updateSeconds;
    render_ += renderSeconds;
    worstFrame_ = std::max(worstFrame_, updateSeconds + renderSeconds);
    drawCalls_ += drawCalls;
    elapsed_ += frameSeconds;
    ++frames_;
    if (elapsed_ < period_) {
        return;
    }
    const double frames = frames_;
    // 0.12 s of updates over 60 frames logs as 2.000 ms. The worst value is the largest update
    // plus render of a single frame, not its wall time.
    Platform::Log::debug("Frame time over {} frames ({:.0f} fps): update {:.3f} ms, render {:.3f} ms, worst {:.3f} ms, "
                         "{:.0f} draw calls",
                         frames_, frames / elapsed_, 1000.0 * update_ / frames, 1000.0 * render_ / frames,
                         1000.0 * worstFrame_, static_cast<double>(drawCalls_) / frames);
    *this = FrameTimeReadout(period_);
}

} // namespace Tessaro::App
