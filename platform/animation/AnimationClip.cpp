#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace Platform {

std::vector<AnimationEvent> AnimationClip::events() const {
    std::lock_guard guard(lock_);
    return events_;
}

void AnimationClip::addEvent(const AnimationEvent& event) {
    std::lock_guard guard(lock_);
    events_.push_back(event);
    std::stable_sort(events_.begin(), events_.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

bool AnimationClip::addEventIfMissing(const AnimationEvent& event) {
    std::lock_guard guard(lock_);
    return addUnlocked(event);
}

void AnimationClip::addEventsIfMissing(std::initializer_list<AnimationEvent> events) {
    std::lock_guard guard(lock_);
    for (const AnimationEvent& event : events) {
        addUnlocked(event);
    }
}

bool AnimationClip::addUnlocked(const AnimationEvent& event) {
    const bool present = std::any_of(events_.begin(), events_.end(), [&](const AnimationEvent& e) {
        return e.functionName == event.functionName && e.time == event.time;
    });
    if (present) {
        return false;
    }
    events_.push_back(event);
    std::stable_sort(events_.begin(), events_.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return true;
}

} // namespace Platform
