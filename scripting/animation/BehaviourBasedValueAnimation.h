#pragma once

#include "platform/Component.h"
#include "platform/Curve.h"
#include "platform/Engine.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/serialization/Describe.h"

#include <memory>
#include <utility>

namespace Tessaro::Animation {

// Interpolates from one value of T to another over a time, shaped by a curve over 0 to 1, on a
// routine of the component that starts it, and reports start, every value and end through scene
// events. Level elements embed these with their fields set in the scene.
template <class T>
class BehaviourBasedValueAnimation {
public:
    // Its own type, so that scene files can wire listeners taking a T.
    class ValueChangedEvent : public Platform::SceneEvent<T> {};

    BehaviourBasedValueAnimation() = default;
    BehaviourBasedValueAnimation(T from, T to, Platform::Curve normalizedCurve, float time)
        : from(std::move(from)), to(std::move(to)), time(time), normalizedCurve(std::move(normalizedCurve)) {}
    virtual ~BehaviourBasedValueAnimation() { routine.stop(); }

    // A move carries the settings and listeners but not a running routine: that routine belongs to the
    // moved-from object, so it stops.
    BehaviourBasedValueAnimation(BehaviourBasedValueAnimation&& other) noexcept { takeFrom(other); }
    BehaviourBasedValueAnimation& operator=(BehaviourBasedValueAnimation&& other) noexcept {
        if (this != &other) {
            routine.stop();
            takeFrom(other);
        }
        return *this;
    }

    // Absent until first asked for, as a scene may leave them empty.
    std::unique_ptr<ValueChangedEvent> onValueChanged;
    std::unique_ptr<Platform::SceneEvent<>> onAnimationStart;
    std::unique_ptr<Platform::SceneEvent<>> onAnimationEnd;
    T from{};
    T to{};
    float time = 0.0f;
    Platform::Curve normalizedCurve;
    Platform::RoutineHandle routine;
    Platform::Ref<Platform::Component> executor;

    // The fields every value animation shares, declared once on this generic base (defined in the
    // header: each instantiation is registered on its own).
    static void describe(Platform::Serialization::TypeBuilder<BehaviourBasedValueAnimation>& type) {
        type.field("onValueChanged", &BehaviourBasedValueAnimation::onValueChanged)
            .field("onAnimationStart", &BehaviourBasedValueAnimation::onAnimationStart)
            .field("onAnimationEnd", &BehaviourBasedValueAnimation::onAnimationEnd)
            .field("from", &BehaviourBasedValueAnimation::from)
            .field("to", &BehaviourBasedValueAnimation::to)
            .field("time", &BehaviourBasedValueAnimation::time)
            .field("normalizedCurve", &BehaviourBasedValueAnimation::normalizedCurve);
    }

    ValueChangedEvent& OnValueChanged() { return Platform::createdOnFirstUse(onValueChanged); }
    Platform::SceneEvent<>& OnAnimationStart() { return Platform::createdOnFirstUse(onAnimationStart); }
    Platform::SceneEvent<>& OnAnimationEnd() { return Platform::createdOnFirstUse(onAnimationEnd); }

    const T& From() const { return from; }
    void setFrom(T value) { from = std::move(value); }
    const T& To() const { return to; }
    void setTo(T value) { to = std::move(value); }
    float Time() const { return time; }
    void setTime(float value) { time = value; }
    const Platform::Curve& NormalizedCurve() const { return normalizedCurve; }
    void setNormalizedCurve(Platform::Curve value) { normalizedCurve = std::move(value); }

    // Restarts when already running. The routine works on copies of the settings taken here.
    void start(Platform::Component& executor) { run(executor, from, to); }
    void startReversed(Platform::Component& executor) { run(executor, to, from); }
    // Leaves the animated value where it is and raises nothing; does nothing when not running.
    void stop() {
        if (Platform::Component* running = executor.get()) {
            running->stopRoutine(routine);
        }
    }

    // Built suspended; it runs once started on a component.
    Platform::Routine createRotationRoutine(T from, T to, Platform::Curve curve, float time) {
        float t = 0.0f;
        OnAnimationStart().invoke();
        while (t <= time) {
            // A zero time would make the first step 0 / 0; such an animation jumps to its end instead.
            const float u = curve.evaluate(time > 0.0f ? t / time : 1.0f);
            OnValueChanged().invoke(calculateCurrentValue(from, to, u));
            t += Platform::engine().time().deltaTime();
            co_await Platform::Wait::endOfFrame();
        }
        // No value at exactly `time`: listeners that need the end state set it here.
        OnAnimationEnd().invoke();
    }

    // Unclamped: curves that overshoot 0 or 1 carry the value beyond from and to.
    virtual T calculateCurrentValue(const T& from, const T& to, float u) const = 0;

private:
    void run(Platform::Component& newExecutor, const T& start, const T& end) {
        stop();
        executor = Platform::Ref<Platform::Component>(newExecutor);
        routine = newExecutor.startRoutine(createRotationRoutine(start, end, normalizedCurve, time));
    }

    void takeFrom(BehaviourBasedValueAnimation& other) {
        other.routine.stop();
        onValueChanged = std::move(other.onValueChanged);
        onAnimationStart = std::move(other.onAnimationStart);
        onAnimationEnd = std::move(other.onAnimationEnd);
        from = std::move(other.from);
        to = std::move(other.to);
        time = other.time;
        normalizedCurve = std::move(other.normalizedCurve);
        routine = {};
        executor = {};
    }
};

} // namespace Tessaro::Animation
