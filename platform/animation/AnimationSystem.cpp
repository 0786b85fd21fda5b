#include "platform/animation/AnimationSystem.h"

#include "platform/Engine.h"
#include "platform/animation/Animator.h"

#include <algorithm>

namespace Platform {

void AnimationSystem::add(Animator& animator) {
    const Ref<Animator> ref(animator);
    if (std::find(animators_.begin(), animators_.end(), ref) == animators_.end()) {
        animators_.push_back(ref);
    }
}

void AnimationSystem::remove(Animator& animator) {
    // Emptied in place: a pass may be walking the list right now; compacted at the next pass.
    const Ref<Animator> ref(animator);
    for (auto& entry : animators_) {
        if (entry == ref) {
            entry = Ref<Animator>();
        }
    }
}

void AnimationSystem::advanceAnimation(float deltaTime) {
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; }); // empty or destroyed
    // Animators enabled by an event during this pass start with the next frame.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = animators_[i].get();
        if (animator && animator->isActiveAndEnabled()) {
            engine().guarded(animator, "animation", [&] { animator->advance(deltaTime); });
        }
    }
}

} // namespace Platform
