/*
 * Checks content files and prints the schema for the command line. With no files named, the
 * loader's and the animation library's lists are merged and each entry is checked by its content
 * path; otherwise each name is checked as a file on disk. Either way an exception becomes its
 * message and an empty string means the file passed, so one bad file does not stop the others from
 * being checked.
 */
#include "app/ContentCommands.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/serialization/SceneFormat.h"
#include "platform/serialization/SchemaWriter.h"

#include <algorithm>
#include <iostream>

namespace Tessaro::App {

namespace {

// The error of one file named on the command line, or empty; named as given.
std::string namedFileError(Runtime& runtime, Platform::AnimationLibrary& animation, const std::string& named) {
    const std::filesystem::path path = named;
    // The overloads taking an error code report failure by returning false instead of throwing,
    // which matters here outside the try: a path that cannot be examined ends up as "no such
    // file".
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) {
        return named + ": no such file";
    }
    if (std::filesystem::is_directory(path, ignored)) {
        return named + ": a folder, not a scene, template, clip or controller file";
    }
    const std::filesystem::path folder = runtime.loader.content().folder();
    // Declared before the try so that the handler can compare it with the start of the message.
    std::string loaderName;
    try {
        if (Platform::AnimationLibrary::isAssetFile(path)) {
            loaderName = Platform::Serialization::SceneFormat::fileName(path, folder / "animation");
            animation.validate(path);
        } else {
            const bool isTemplate = path.filename().string().ends_with(".template.json");
            loaderName =
                Platform::Serialization::SceneFormat::fileName(path, folder / (isTemplate ? "resources" : "scenes"));
            runtime.loader.validate(path, runtime.engine);
        }
    } catch (const std::exception& error) {
        std::string text = error.what();
        // Swaps the loader's name for the one given: with loaderName "A.scene.json" and named
        // "../A.scene.json", "A.scene.json: bad" becomes "../A.scene.json: bad". A message that
        // starts otherwise is passed on unchanged.
        if (text.starts_with(loaderName + ":")) {
            text = named + text.substr(loaderName.size());
        }
        return text;
    }
    return {};
}

// The error of one file of the content, by its content path, or empty.
std::string contentFileError(Runtime& runtime, Platform::AnimationLibrary& animation, const std::string& path) {
    try {
        if (Platform::AnimationLibrary::isAssetFile(path)) {
            animation.validateContent(path);
        } else {
            runtime.loader.validateContent(path, runtime.engine);
        }
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

} // namespace

int validateContent(Runtime& runtime, const std::vector<std::string>& files) {
    Platform::AnimationLibrary& animation = runtime.engine.findSystem<Platform::AnimationSystem>()->library();
    std::vector<std::string> paths = files;
    if (files.empty()) {
        paths = runtime.loader.contentFiles();
        const auto assets = animation.contentFiles();
        paths.insert(paths.end(), assets.begin(), assets.end());
        // Orders the merged list by path, so scene and animation errors come out interleaved
        // rather than one group after the other.
        std::sort(paths.begin(), paths.end());
    }
    int failures = 0;
    for (const std::string& path : paths) {
        const std::string error =
            files.empty() ? contentFileError(runtime, animation, path) : namedFileError(runtime, animation, path);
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
