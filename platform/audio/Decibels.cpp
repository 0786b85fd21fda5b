#include "platform/audio/Decibels.h"

#include <algorithm>
#include <cmath>

namespace Platform {

float Decibels::toGain(float decibels) {
    if (!(decibels > Silence)) {
        return 0.0f; // NaN too: silence is the safe answer
    }
    return std::pow(10.0f, decibels / 20.0f);
}

float Decibels::fromGain(float gain) {
    if (!(gain > 0.0f)) {
        return Silence;
    }
    return std::max(Silence, 20.0f * std::log10(gain));
}

} // namespace Platform
