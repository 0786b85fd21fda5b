#include "app/ContentCommands.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/serialization/SceneFormat.h"
#include "platform/serialization/SchemaWriter.h"

#include <algorithm>
#include <iostream>

namespace Tessaro::App {

namespace {

// The error of one file, or empty; named as the content folder knows it, or as given when named.
std::string fileError(Runtime& runtime, Platform::AnimationLibrary& animation, const std::filesystem::path& path,
                      const std::string* named) {
    std::error_code ignored;
    if (named && !std::filesystem::exists(path, ignored)) {
        return *named + ": no such file";
    }
    if (named && std::filesystem::is_directory(path, ignored)) {
        return *named + ": a folder, not a scene, template, clip or controller file";
    }
    std::string loaderName;
    try {
        if (Platform::AnimationLibrary::isAssetFile(path)) {
            loaderName =
                Platform::Serialization::SceneFormat::fileName(path, runtime.loader.contentRoot() / "animation");
            animation.validate(path);
        } else {
            const bool isTemplate = path.filename().string().ends_with(".template.json");
            loaderName = Platform::Serialization::SceneFormat::fileName(
                path, runtime.loader.contentRoot() / (isTemplate ? "resources" : "scenes"));
            runtime.loader.validate(path, runtime.engine);
        }
    } catch (const std::exception& error) {
        std::string text = error.what();
        if (named && text.starts_with(loaderName + ":")) {
            text = *named + text.substr(loaderName.size());
        }
        return text;
    }
    return {};
}

} // namespace

int validateContent(Runtime& runtime, const std::vector<std::string>& files) {
    Platform::AnimationLibrary& animation = runtime.engine.findSystem<Platform::AnimationSystem>()->library();
    std::vector<std::filesystem::path> paths(files.begin(), files.end());
    if (paths.empty()) {
        paths = runtime.loader.contentFiles();
        const auto assets = animation.contentFiles();
        paths.insert(paths.end(), assets.begin(), assets.end());
        std::sort(paths.begin(), paths.end());
    }
    int failures = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string error = fileError(runtime, animation, paths[i], files.empty() ? nullptr : &files[i]);
        if (!error.empty()) {
            std::cout << error << "\n";
            ++failures;
        }
    }
    std::cout << paths.size() << " files checked, " << failures << (failures == 1 ? " error" : " errors") << "\n";
    return failures ? 1 : 0;
}

int printSchema(Runtime& runtime) {
    std::cout << Platform::Serialization::writeSchema(runtime.registry).dump(2) << "\n";
    return 0;
}

} // namespace Tessaro::App
