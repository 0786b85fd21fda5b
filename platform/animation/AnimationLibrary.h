#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/content/ContentSource.h"
#include "platform/serialization/Json.h"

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

    AnimationLibrary(const Serialization::TypeRegistry& types, std::shared_ptr<const ContentSource> content)
        : types_(types), content_(std::move(content)) {}
    // On a plain folder (tools and tests).
    AnimationLibrary(const Serialization::TypeRegistry& types, const std::filesystem::path& contentRoot);

    std::shared_ptr<AnimationClip> clip(const std::string& path);
    std::shared_ptr<const AnimatorController> controller(const std::string& path);

    // An asset path that stays inside the animation folder ("Characters/Pelko").
    static bool isAssetPath(const std::string& path);
    // Whether the file is named as a clip or a controller file.
    static bool isAssetFile(const std::filesystem::path& file);
    // Reads the clip or controller file afresh (a controller's clips through the library) and raises
    // its first error: a file on disk, or a file of the content by its content path.
    void validate(const std::filesystem::path& file);
    void validateContent(const std::string& path);
    // Every clip and controller file of the content's animation folder, as content paths, sorted.
    std::vector<std::string> contentFiles() const;

private:
    // The document and the name of the file messages use.
    std::shared_ptr<AnimationClip> readClip(const Serialization::Json& document, const std::string& path);
    std::shared_ptr<AnimatorController> readController(const Serialization::Json& document, const std::string& path);
    // Runs the read of the asset at path (without its suffix) named by display.
    void validateNamed(const std::string& display, const Serialization::Json& document);

    const Serialization::TypeRegistry& types_;
    std::shared_ptr<const ContentSource> content_;
    std::map<std::string, std::shared_ptr<AnimationClip>> clips_;
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
};

// The clip and controller records, their enumerations and the two file kinds.
void registerAnimationAssetTypes(Serialization::TypeRegistry& registry);

} // namespace Platform
