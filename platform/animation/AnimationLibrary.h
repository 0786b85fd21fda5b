#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

namespace Serialization {
class TypeRegistry;
}

// Clip and state-machine assets under the content folder, each loaded once and shared:
//   animation/<path>.clip.json        a clip
//   animation/<path>.controller.json  a state machine, naming its clips by path
// Both are records of the type registry (registerAnimationAssetTypes), read as scene files are: a bad
// file raises SceneFileError (a FormatException) naming the file, the JSON pointer and what was
// expected.
class AnimationLibrary {
public:
    // The newest format of clip and controller files.
    static constexpr int Format = 1;

    AnimationLibrary(const Serialization::TypeRegistry& types, std::filesystem::path contentRoot)
        : types_(types), root_(std::move(contentRoot)) {}

    std::shared_ptr<AnimationClip> clip(const std::string& path);
    std::shared_ptr<const AnimatorController> controller(const std::string& path);

    // An asset path that stays inside the animation folder ("Characters/Pelko").
    static bool isAssetPath(const std::string& path);
    // Whether the file is named as a clip or a controller file.
    static bool isAssetFile(const std::filesystem::path& file);
    // Reads the clip or controller file afresh (a controller's clips through the library) and raises
    // its first error.
    void validate(const std::filesystem::path& file);
    // Every clip and controller file under the content's animation folder, sorted.
    std::vector<std::filesystem::path> contentFiles() const;

private:
    std::filesystem::path folder() const { return root_ / "animation"; }
    std::shared_ptr<AnimationClip> readClip(const std::filesystem::path& file, const std::string& path);
    std::shared_ptr<AnimatorController> readController(const std::filesystem::path& file, const std::string& path);

    const Serialization::TypeRegistry& types_;
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<AnimationClip>> clips_;
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
};

// The clip and controller records, their enumerations and the two file kinds.
void registerAnimationAssetTypes(Serialization::TypeRegistry& registry);

} // namespace Platform
