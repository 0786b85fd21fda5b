/*
 * Plays a fade clip on request and learns of its progress from markers placed on the clips.
 * onCreate resolves the two configured paths to clip names and adds the markers. Their events come
 * back through onAnimationEvent to fireFadeEvent, which invokes the matching scene event and
 * updates fadedIn at the end markers. The fade calls need onCreate to have run, since it sets the
 * animator and the state names.
 */
#include "scripting/presence/AnimationFadeable.h"

#include "library/engine/ComponentExtension.h"
#include "platform/serialization/TypeRegistry.h"

#include <filesystem>

namespace Tessaro {

void AnimationFadeable::describe(Platform::Serialization::TypeBuilder<AnimationFadeable>& type) {
    type.field("fadeInAnimation", &AnimationFadeable::fadeInAnimation)
        .field("fadeOutAnimation", &AnimationFadeable::fadeOutAnimation)
        .field("onFadeInBegin", &AnimationFadeable::onFadeInBegin)
        .field("onFadeInEnd", &AnimationFadeable::onFadeInEnd)
        .field("onFadeOutBegin", &AnimationFadeable::onFadeOutBegin)
        .field("onFadeOutEnd", &AnimationFadeable::onFadeOutEnd)
        .operation("fadeIn", &AnimationFadeable::fadeIn)
        .operation("fadeOut", &AnimationFadeable::fadeOut)
        .operation("fadeToggle", &AnimationFadeable::fadeToggle);
}

std::string AnimationFadeable::clipName(const std::string& path) const {
    // A clip asset's name; the path's last part names it when the state machine does not use it.
    for (const auto& clip : animator_->animationClips()) {
        // Accepts the plain clip name or a path ending in it: for a clip named "Open", both "Open"
        // and "clips/Open" match.
        if (clip->name == path || (!path.empty() && std::filesystem::path(path).filename() == clip->name)) {
            return clip->name;
        }
    }
    return std::filesystem::path(path).filename().string();
}

void AnimationFadeable::onCreate() {
    Varnel::Engine::ComponentExtension::validateComponentRequired<Platform::Animator>(*this, false);
    animator_ = Platform::Ref<Platform::Animator>(sceneObject().getComponent<Platform::Animator>());
    fadeInName_ = clipName(fadeInAnimation);
    fadeOutName_ = clipName(fadeOutAnimation);
    for (const auto& clip : animator_->animationClips()) {
        if (clip->name == fadeInName_ || clip->name == fadeOutName_) {
            // Duplicates are checked under the clip's lock, so shared clips carry one pair of markers.
            clip->addEventsIfMissing({Platform::AnimationEvent{0.0f, EVENT_FUNCTION_NAME, {}, 0.0f, 0},
                                      Platform::AnimationEvent{clip->length, EVENT_FUNCTION_NAME, {}, 0.0f, 0}});
        }
    }
}

void AnimationFadeable::onAnimationEvent(const Platform::AnimationEventRecord& record) {
    // Clips may carry events for other receivers, so only those with the markers' function name
    // are handled.
    if (record.event.functionName == EVENT_FUNCTION_NAME) {
        fireFadeEvent(record);
    }
}

void AnimationFadeable::fireFadeEvent(const Platform::AnimationEventRecord& record) {
    const std::string& clip = record.clip.name;
    // The start marker is created with time 0.0f, so the exact comparison holds; a marker with
    // another time counts as the end.
    const bool atStart = record.event.time == 0.0f;
    if (clip == fadeInName_) {
        if (atStart) {
            Platform::createdOnFirstUse(onFadeInBegin).invoke();
        } else {
            // The event is invoked before the flag changes, so a listener called here still reads
            // the old state from isFadedIn().
            Platform::createdOnFirstUse(onFadeInEnd).invoke();
            fadedIn = true;
        }
    } else if (clip == fadeOutName_) {
        if (atStart) {
            Platform::createdOnFirstUse(onFadeOutBegin).invoke();
        } else {
            Platform::createdOnFirstUse(onFadeOutEnd).invoke();
            fadedIn = false;
        }
    }
}

void AnimationFadeable::fadeIn() {
    animator_->play(fadeInName_);
}

void AnimationFadeable::fadeOut() {
    animator_->play(fadeOutName_);
}

void AnimationFadeable::fadeToggle() {
    // Decides by the last completed fade: a toggle halfway through the first fade-in still finds
    // false and plays the fade-in clip again.
    if (fadedIn) {
        fadeOut();
    } else {
        fadeIn();
    }
}

} // namespace Tessaro
