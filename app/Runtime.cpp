#include "app/Runtime.h"

#include "app/SdlAudioOutput.h"
#include "flow/GameRegistration.h"
#include "platform/Log.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/input/PointerInput.h"
#include "platform/particles/ParticleSystemUpdater.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/rendering/VisibilitySystem.h"

#include <SDL.h>

#include <cstdlib>

namespace Tessaro::App {

std::filesystem::path resolveContentDir(const std::string& option) {
    if (!option.empty()) {
        return option;
    }
    if (const char* fromEnvironment = std::getenv("TESSARO_CONTENT_DIR"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    return TESSARO_BUILT_CONTENT_DIR;
}

std::filesystem::path resolveDataDir(const std::string& option) {
    if (!option.empty()) {
        return option;
    }
    if (const char* fromEnvironment = std::getenv("TESSARO_DATA_DIR"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    // The same organisation and application names forever, or players lose their saves.
    char* preferences = SDL_GetPrefPath("Tessaro", "Tessaro");
    if (!preferences) {
        throw Platform::InvalidOperationException(std::string("no per-user data folder: ") + SDL_GetError() +
                                                  " (give one with --data-dir)");
    }
    std::filesystem::path folder = preferences;
    SDL_free(preferences);
    return folder;
}

namespace {
void registerBuiltInScenes(Platform::Engine& engine) {
    engine.scenes().registerScene("Empty", [](Platform::Scene&) {});
}
} // namespace

Runtime::Runtime(const RuntimeOptions& options)
    : audio(engine.addSystem<Platform::AudioSystem>(options.contentDir / "audio")), registry(engine.types()),
      loader(engine.openContent(options.contentDir)) {
    if (options.audioDevice) {
        SdlAudioOutput::attachTo(audio);
    }
    Tessaro::registerAllTypes(registry);
    engine.addSystem<Platform::PhysicsWorld>();
    engine.addSystem<Platform::PointerInput>();
    engine.addSystem<Platform::AnimationSystem>(engine.types(), options.contentDir);
    engine.addSystem<Platform::ParticleSystemUpdater>();
    engine.addSystem<Platform::VisibilitySystem>();
    registerBuiltInScenes(engine);
    if (!options.dataDir.empty()) {
        saves = std::make_unique<Platform::Saves>(options.dataDir);
        Platform::Log::debug("Saves in {}", options.dataDir.string());
        // Every write is in the files at once; going to the background or quitting also syncs them
        // to the disk, as a phone may end the process from the background without warning.
        saveSyncs_ += engine.application().paused.add([this](bool paused) {
            if (paused) {
                saves->flush();
            }
        });
        saveSyncs_ += engine.application().quitting.add([this] { saves->flush(); });
    }
}

} // namespace Tessaro::App
