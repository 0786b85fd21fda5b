#include "platform/animation/AnimatorController.h"

#include <algorithm>

namespace Platform {

const AnimatorState* AnimatorController::findState(const std::string& stateName) const {
    for (const auto& state : states) {
        if (state.name == stateName) {
            return &state;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const auto& state : states) {
        if (state.clip && std::find(clips.begin(), clips.end(), state.clip) == clips.end()) {
            clips.push_back(state.clip);
        }
    }
    return clips;
}

} // namespace Platform
