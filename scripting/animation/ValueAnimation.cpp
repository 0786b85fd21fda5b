/*
 * Plays a curve over time and reports its value to listeners on each frame. The curve carries real
 * times and real values, so its last key sets the duration and no separate range is applied. Each
 * play starts a routine with its own curve copy, while the listeners are shared with the animation
 * object.
 */
#include "scripting/animation/ValueAnimation.h"

#include "platform/Engine.h"
#include "scripting/animation/AnimationExtensions.h"

#include <utility>

namespace Tessaro::Animation {

namespace {

// Takes its own copies, so it owes nothing to the animation object that started it.
Platform::Routine playCurve(Platform::Curve curve, std::shared_ptr<ValueAnimation::ValueChanged> onValueChanged) {
    float elapsed = 0.0f;
    const float duration = AnimationExtensions::getTime(curve);
    // A curve of length 0 still passes once, so its value is raised here and again after the loop.
    while (elapsed <= duration) {
        onValueChanged->raise(curve.evaluate(elapsed));
        co_await Platform::Wait::endOfFrame();
        // Time is added after the wait, so the first value raised is the one at time 0.
        elapsed += Platform::engine().time().deltaTime();
    }
    // Frames rarely land on the last key; this makes the end state exact.
    onValueChanged->raise(curve.evaluate(duration));
}

} // namespace

ValueAnimation::ValueAnimation(Platform::Curve animationCurve)
    : animationCurve(std::move(animationCurve)), onValueChanged(std::make_shared<ValueChanged>()) {}

// Calling this again does not stop an earlier play; both routines then report to the same
// listeners. The returned handle refers to this play alone.
Platform::RoutineHandle ValueAnimation::play(Platform::Component& routineExecutor) {
    return routineExecutor.startRoutine(playCurve(animationCurve, onValueChanged));
}

void ValueAnimation::addOnValueChanged(std::function<void(float)> callback) {
    // The subscription is stored beside the event in the same shared object, so a routine still
    // playing keeps both alive.
    onValueChanged->listeners += onValueChanged->add(std::move(callback));
}

float ValueAnimation::getDuration() const {
    return AnimationExtensions::getTime(animationCurve);
}

ValueAnimation ValueAnimation::easeInOutAnimation(float valueStart, float valueEnd, float time) {
    return ValueAnimation(Platform::Curve::easeInOut(0.0f, valueStart, time, valueEnd));
}

// The keys hold the values themselves: from 10 to 20 over 4 seconds, 12.5 is the value at 1 second
// and getDuration gives 4.
ValueAnimation ValueAnimation::linearAnimation(float valueStart, float valueEnd, float time) {
    return ValueAnimation(Platform::Curve::linear(0.0f, valueStart, time, valueEnd));
}

} // namespace Tessaro::Animation
