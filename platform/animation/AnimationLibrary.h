#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace Platform {

// Clip and state-machine assets under the content folder, each loaded once and shared:
//   animation/<path>.clip.json        a clip
//   animation/<path>.controller.json  a state machine, naming its clips by path
// A bad file raises FormatException naming the file, the JSON pointer and what was expected.
class AnimationLibrary {
public:
    explicit AnimationLibrary(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

    std::shared_ptr<AnimationClip> clip(const std::string& path);
    std::shared_ptr<const AnimatorController> controller(const std::string& path);

private:
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<AnimationClip>> clips_;
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
};

} // namespace Platform
