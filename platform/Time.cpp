/*
 * Guards the adjustable clock settings: a value out of range throws ArgumentException and leaves
 * the old setting in place.
 */
#include "platform/Time.h"

#include "platform/Errors.h"

#include <cmath>
#include <string>

namespace Platform {

void Time::setFixedDeltaTime(float seconds) {
    // Written as a negated comparison so that NaN, for which every ordering test is false, is
    // refused too; isfinite then catches infinity.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        throw ArgumentException("fixed step must be a positive number of seconds, got " + std::to_string(seconds));
    }
    fixedDeltaTime_ = seconds;
}

void Time::setPhysicsClock(double seconds) {
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        throw ArgumentException("physics clock must be zero or positive, got " + std::to_string(seconds));
    }
    accumulator_ = seconds;
}

// Zero is allowed and makes scaled time stand still.
void Time::setTimeScale(float scale) {
    if (!(scale >= 0) || !std::isfinite(scale)) {
        throw ArgumentException("time scale must be zero or positive, got " + std::to_string(scale));
    }
    timeScale_ = scale;
}

} // namespace Platform
