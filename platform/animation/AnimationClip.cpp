/*
 * Describes the clip records to the serializer and keeps each clip's event list sorted by time.
 * The list is read and changed under the clip's lock, and each change sorts it before the lock is
 * released. So events() hands out a sorted copy, which Animator::fireEvents can walk in time
 * order.
 */
#include "platform/animation/AnimationClip.h"

#include "platform/serialization/TypeRegistry.h"

#include <algorithm>

namespace Platform {

namespace {
// Events at one time keep the order they were added in.
void sortByTime(std::vector<AnimationEvent>& events) {
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}
} // namespace

void AnimationCurveBinding::describe(Serialization::TypeBuilder<AnimationCurveBinding>& type) {
    type.field("path", &AnimationCurveBinding::path)
        .field("property", &AnimationCurveBinding::property)
        .required()
        .property(
            "keys", [](const AnimationCurveBinding& binding) { return binding.curve.keys(); },
            [](AnimationCurveBinding& binding, std::vector<Keyframe> keys) { binding.curve = Curve(std::move(keys)); })
        .required();
}

void AnimationEvent::describe(Serialization::TypeBuilder<AnimationEvent>& type) {
    type.field("time", &AnimationEvent::time)
        .required()
        .field("function", &AnimationEvent::functionName)
        .required()
        .field("string", &AnimationEvent::stringParameter)
        .field("float", &AnimationEvent::floatParameter)
        .field("int", &AnimationEvent::intParameter);
}

void AnimationClip::describe(Serialization::TypeBuilder<AnimationClip>& type) {
    type.field("name", &AnimationClip::name)
        .field("length", &AnimationClip::length)
        .required()
        .field("loop", &AnimationClip::loop)
        .field("curves", &AnimationClip::curves)
        .property("events", &AnimationClip::events, [](AnimationClip& clip, const std::vector<AnimationEvent>& events) {
            // A file may list its events in any order; they are sorted here as the list is
            // replaced.
            std::lock_guard guard(clip.lock_);
            clip.events_ = events;
            sortByTime(clip.events_);
        });
}

std::vector<AnimationEvent> AnimationClip::events() const {
    std::lock_guard guard(lock_);
    return events_;
}

void AnimationClip::addEvent(const AnimationEvent& event) {
    std::lock_guard guard(lock_);
    events_.push_back(event);
    sortByTime(events_);
}

bool AnimationClip::addEventIfMissing(const AnimationEvent& event) {
    std::lock_guard guard(lock_);
    return addUnlocked(event);
}

// An event repeated within the list is added once, since each is in events_ before the next is
// checked.
void AnimationClip::addEventsIfMissing(std::initializer_list<AnimationEvent> events) {
    std::lock_guard guard(lock_);
    for (const AnimationEvent& event : events) {
        addUnlocked(event);
    }
}

// The caller holds lock_, which is not recursive: taking it again here would deadlock. Only
// function and time are compared, and time exactly, so an event that differs just in its
// parameters counts as present, while 0.5 and 0.51 are two events.
bool AnimationClip::addUnlocked(const AnimationEvent& event) {
    const bool present = std::any_of(events_.begin(), events_.end(), [&](const AnimationEvent& e) {
        return e.functionName == event.functionName && e.time == event.time;
    });
    if (present) {
        return false;
    }
    events_.push_back(event);
    sortByTime(events_);
    return true;
}

} // namespace Platform
