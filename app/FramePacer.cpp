/*
 * Works out how long each frame should wait, advancing one stored due time by a period per call.
 */
#include "app/FramePacer.h"

#include <algorithm>

namespace Tessaro::App {

double FramePacer::wait(int targetFrameRate, double now) {
    if (targetFrameRate <= 0) {
        restart();
        return 0.0;
    }
    const double period = 1.0 / targetFrameRate;
    // At 50 frames a second, a call 5 ms late waits 0 and leaves the next frame due 15 ms later.
    if (next_ < 0.0 || now - next_ > period) {
        next_ = now;
    }
    const double waiting = std::max(0.0, next_ - now);
    next_ += period;
    return waiting;
}

} // namespace Tessaro::App
