#pragma once

namespace Tessaro::App {

// Keeps frames to the quality settings' target rate: frames start a period apart, on a steady
// schedule (a frame that ran late shortens the wait before the next, rather than pushing every
// later frame back), and one that fell more than a period behind starts the schedule afresh. A rate
// of 0 or below leaves the pace to the display (vsync).
class FramePacer {
public:
    // Seconds to wait at `now` (seconds of a steady clock) before the next frame starts.
    double wait(int targetFrameRate, double now);
    // Forgets the schedule (after the game was in the background).
    void restart() { next_ = -1.0; }

private:
    double next_ = -1.0;
};

} // namespace Tessaro::App
