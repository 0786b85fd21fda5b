#pragma once

#include "platform/Component.h"
#include "platform/Curve.h"
#include "platform/Event.h"
#include "platform/Routine.h"

#include <functional>
#include <memory>

namespace Tessaro::Animation {

// Plays one keyed curve in game time, from 0 to its last key, on a component's routine and reports
// each value. Users make one per play and may drop it once play has returned.
class ValueAnimation {
public:
    // The reports, with the listeners added through addOnValueChanged: they last as long as the
    // reports do, which the routines play starts keep.
    struct ValueChanged : Platform::ClassEvent<float> {
        Platform::Connections listeners;
    };

    explicit ValueAnimation(Platform::Curve animationCurve);
    ValueAnimation(const ValueAnimation&) = delete;
    ValueAnimation& operator=(const ValueAnimation&) = delete;
    ValueAnimation(ValueAnimation&&) noexcept = default;
    ValueAnimation& operator=(ValueAnimation&&) noexcept = default;

    // Copied by play: changing it later leaves running plays alone.
    Platform::Curve animationCurve;
    // Shared with the routines play starts, so that they keep reporting after this object is gone.
    std::shared_ptr<ValueChanged> onValueChanged;

    // Reports the value at 0 before returning, then one value at the end of each frame, the last being
    // the value at the last key. Runs nothing when the executor is not active and enabled.
    Platform::RoutineHandle play(Platform::Component& routineExecutor);
    void addOnValueChanged(std::function<void(float)> callback);
    float getDuration() const;

    static ValueAnimation easeInOutAnimation(float valueStart, float valueEnd, float time);
    static ValueAnimation linearAnimation(float valueStart, float valueEnd, float time);
};

} // namespace Tessaro::Animation
