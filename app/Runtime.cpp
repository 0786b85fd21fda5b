/*
 * Prepares what a run stands on: it chooses the content and data folders, checks them, and builds
 * the engine with its systems, types, hints and saves. The resolving functions only pick a path;
 * openContentDir and prepareDataDir turn an unusable folder into an error that names it. Content
 * opened by that check can be passed to the Runtime constructor, which otherwise opens the
 * options' folder itself.
 */
#include "app/Runtime.h"

#include "app/LevelHints.h"
#include "app/SdlAudioOutput.h"
#include "app/SdlContent.h"
#include "flow/GameRegistration.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/input/PointerInput.h"
#include "platform/particles/ParticleSystemUpdater.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/rendering/VisibilitySystem.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace Tessaro::App {

std::filesystem::path resolveContentDir(const std::string& option) {
    if (!option.empty()) {
        return option;
    }
    // A variable that is set but empty counts as not set.
    if (const char* fromEnvironment = std::getenv("TESSARO_CONTENT_DIR"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    return SdlContent::installedFolder();
}

std::filesystem::path namedDataDir(const std::string& option) {
    if (!option.empty()) {
        return option;
    }
    if (const char* fromEnvironment = std::getenv("TESSARO_DATA_DIR"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    // The empty path tells the caller that nobody named a folder; resolveDataDir then falls back
    // to SDL's.
    return {};
}

std::filesystem::path resolveDataDir(const std::string& option) {
    if (std::filesystem::path named = namedDataDir(option); !named.empty()) {
        return named;
    }
    // The same organisation and application names forever, or players lose their saves.
    char* preferences = SDL_GetPrefPath("Tessaro", "Tessaro");
    if (!preferences) {
        throw Platform::InvalidOperationException(std::string("no per-user data folder: ") + SDL_GetError() +
                                                  " (give one with --data-dir)");
    }
    // The path takes its own copy of the text, so SDL's buffer can be freed before returning.
    std::filesystem::path folder = preferences;
    SDL_free(preferences);
    return folder;
}

namespace {

// Both the registration below and sceneNames read this list, so a name added here can be loaded
// and is listed too. Its scene has no content, as the registered function does nothing.
constexpr std::array<const char*, 1> BuiltInScenes{"Empty"};

void registerBuiltInScenes(Platform::Engine& engine) {
    for (const char* name : BuiltInScenes) {
        engine.scenes().registerScene(name, [](Platform::Scene&) {});
    }
}

} // namespace

std::shared_ptr<const Platform::ContentSource> openContentDir(const std::filesystem::path& folder) {
    // No folder at all where SDL cannot tell the program's folder (phones): the package's own assets.
    std::error_code error;
    // The overload with an error code makes a failed lookup read as "not a folder", so the user
    // gets the message below instead of a filesystem exception.
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        throw std::runtime_error("There is no content folder " + folder.string() +
                                 " (give one with --content-dir or TESSARO_CONTENT_DIR)");
    }
    std::shared_ptr<const Platform::ContentSource> content;
    const std::string where =
        folder.empty() ? std::string("The packaged content") : "The content folder " + folder.string();
    try {
        content = SdlContent::open(folder);
    } catch (const Platform::FormatException& bad) {
        throw std::runtime_error(where + " cannot be used: " + bad.what());
    }
    if (Platform::Serialization::SceneLoader::sceneNames(*content).empty()) {
        throw std::runtime_error(where + " holds no scenes (no scenes/*.scene.json)");
    }
    return content;
}

void prepareDataDir(const std::filesystem::path& folder) {
    const std::string cannot = "Cannot keep saves in the data folder " + folder.string() + ": ";
    std::error_code error;
    // Missing parent folders are made too, and a folder that already exists is no error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error(cannot + error.message());
    }
    if (!std::filesystem::is_directory(folder, error)) {
        throw std::runtime_error(cannot + "it is not a folder");
    }
    // Saves are written as the game goes: a folder that only reads would fail in the middle of a level.
    const std::filesystem::path probe = folder / ".tessaro-write-check";
    // Opening for writing is the whole test, as nothing is written to the file. It is closed
    // before removal, and a failed removal is ignored.
    std::FILE* file = std::fopen(probe.c_str(), "wb");
    if (!file) {
        throw std::runtime_error(cannot + std::strerror(errno));
    }
    std::fclose(file);
    std::filesystem::remove(probe, error);
}

std::vector<std::string> sceneNames(Platform::Engine& engine) {
    std::vector<std::string> names(BuiltInScenes.begin(), BuiltInScenes.end());
    for (std::string& name : Platform::Serialization::SceneLoader::sceneNames(engine.content().content())) {
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    // unique drops only neighbouring duplicates, so the sort has to come first. If the content has
    // its own "Empty", the two entries end up side by side and one remains.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Members are initialised in the order the class declares them: content, then the engine, then the
// references into it. Later code must use content, since opened may have been moved from.
// Destruction runs the other way, so saveSyncs_ goes before the saves its handlers use, and the
// saves go before the engine.
Runtime::Runtime(const RuntimeOptions& options, std::shared_ptr<const Platform::ContentSource> opened)
    : content(opened ? std::move(opened) : SdlContent::open(options.contentDir)),
      audio(engine.addSystem<Platform::AudioSystem>(content, "audio")), registry(engine.types()),
      loader(engine.openContent(content)) {
    if (options.audioDevice) {
        SdlAudioOutput::attachTo(audio);
    }
    Tessaro::registerAllTypes(registry);
    engine.addSystem<Platform::PhysicsWorld>();
    engine.addSystem<Platform::PointerInput>();
    engine.addSystem<Platform::AnimationSystem>(engine.types(), content);
    engine.addSystem<Platform::ParticleSystemUpdater>();
    engine.addSystem<Platform::VisibilitySystem>();
    registerBuiltInScenes(engine);
    installLevelHints(engine);
    // With no data folder saves stays null. The handlers are connected only inside this branch,
    // which is why they use saves without a check.
    if (!options.dataDir.empty()) {
        saves = std::make_unique<Platform::Saves>(options.dataDir);
        Platform::Log::debug("Saves in {}", options.dataDir.string());
        // Every write is in the files at once; going to the background or quitting also syncs them
        // to the disk, as a phone may end the process from the background without warning.
        saveSyncs_ += engine.application().paused.add([this](bool paused) {
            // The event also carries false, for which nothing needs syncing.
            if (paused) {
                saves->flush();
            }
        });
        saveSyncs_ += engine.application().quitting.add([this] { saves->flush(); });
    }
}

} // namespace Tessaro::App
