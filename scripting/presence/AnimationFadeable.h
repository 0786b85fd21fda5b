#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/animation/Animator.h"
#include "platform/serialization/Describe.h"

#include <memory>
#include <string>

namespace Tessaro {

// Fades by playing two named clips, and tells begin and end of each by markers it puts on the clips
// itself: an event calling "fireFadeEvent" at the clip's start and at its end.
class AnimationFadeable : public BehaviourBase, public Platform::IAnimationEventReceiver {
public:
    static constexpr const char* EVENT_FUNCTION_NAME = "fireFadeEvent";

    // The clips by their asset path; their states are named like the clips.
    std::string fadeInAnimation;
    std::string fadeOutAnimation;
    bool fadedIn = false;
    std::unique_ptr<Platform::SceneEvent<>> onFadeInBegin;
    std::unique_ptr<Platform::SceneEvent<>> onFadeInEnd;
    std::unique_ptr<Platform::SceneEvent<>> onFadeOutBegin;
    std::unique_ptr<Platform::SceneEvent<>> onFadeOutEnd;

    static void describe(Platform::Serialization::TypeBuilder<AnimationFadeable>& type);

    void fadeIn();
    void fadeOut();
    void fadeToggle();
    // The completed fade: changes only when a clip's end marker fires.
    bool isFadedIn() const { return fadedIn; }
    void fireFadeEvent(const Platform::AnimationEventRecord& record);
    void onAnimationEvent(const Platform::AnimationEventRecord& record) override;

protected:
    // Puts the markers on the matching clips of the object's state machine.
    void onCreate() override;

private:
    std::string clipName(const std::string& path) const;
    Platform::Ref<Platform::Animator> animator_;
    std::string fadeInName_;
    std::string fadeOutName_;
};

} // namespace Tessaro
