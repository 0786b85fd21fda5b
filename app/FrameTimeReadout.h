#pragma once

namespace Tessaro::App {

// The windowed loop's frame-time line in the log: the CPU time of the engine's update (everything
// but drawing) and of the render submission, averaged over a period of wall time and logged at
// debug level once per period.
class FrameTimeReadout {
public:
    explicit FrameTimeReadout(double periodSeconds = 1.0) : period_(periodSeconds) {}

    // One frame: its update and render seconds, its draw calls and the wall time since the last.
    void add(double updateSeconds, double renderSeconds, int drawCalls, double frameSeconds);

private:
    double period_;
    double elapsed_ = 0.0;
    double update_ = 0.0;
    double render_ = 0.0;
    double worstFrame_ = 0.0;
    long drawCalls_ = 0;
    int frames_ = 0;
};

} // namespace Tessaro::App
