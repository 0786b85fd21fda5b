#include "platform/animation/AnimationSystem.h"

#include "platform/Engine.h"
#include "platform/RefList.h"
#include "platform/animation/Animator.h"

namespace Platform {

void AnimationSystem::add(Animator& animator) {
    addOnce(animators_, animator);
}

void AnimationSystem::remove(Animator& animator) {
    emptyInPlace(animators_, animator);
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
