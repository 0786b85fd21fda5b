#pragma once

#include "platform/Event.h"

namespace Tessaro {

// A timer on a piece: each startTime() is one run of Time seconds that reports its start, its
// time value every frame and its end.
class ITimedAdapter {
public:
    virtual ~ITimedAdapter() = default;
    virtual Platform::SceneEvent<>& OnTimeStart() = 0;
    virtual Platform::SceneEvent<>& OnTimeEnd() = 0;
    virtual Platform::SceneEvent<float>& OnTimeChanged() = 0;
    virtual float Time() const = 0;
    virtual bool Countdown() const = 0;
    virtual void startTime() = 0;
};

} // namespace Tessaro
