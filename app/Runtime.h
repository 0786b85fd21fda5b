#pragma once

#include "platform/Engine.h"
#include "platform/Event.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentSource.h"
#include "platform/serialization/SceneLoader.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/store/Saves.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tessaro::App {

struct RuntimeOptions {
    std::filesystem::path contentDir;
    // Empty: no saves are opened (validation and schema need none).
    std::filesystem::path dataDir;
    // Play sound on the audio device; otherwise (headless runs, tools) the null backend keeps the
    // audio model without a sound.
    bool audioDevice = false;
};

// Where the content folder is: the option, else TESSARO_CONTENT_DIR, else the one installed with the
// program (beside it, as the build and the install lay it out).
std::filesystem::path resolveContentDir(const std::string& option);
// Where saves live: the option, else TESSARO_DATA_DIR, else the desktop's per-user preference folder.
std::filesystem::path resolveDataDir(const std::string& option);
// The folder the option or TESSARO_DATA_DIR names; empty when the player's default folder is meant.
std::filesystem::path namedDataDir(const std::string& option);
// Raise an error that names the folder and what is wrong with it, before a run stands on it: a
// content folder that is missing, has a bad manifest or holds no scene (the content is returned
// open); a data folder that cannot be made or written (it is made when missing).
std::shared_ptr<const Platform::ContentSource> openContentDir(const std::filesystem::path& folder);
void prepareDataDir(const std::filesystem::path& folder);
// The scenes a run can start in, sorted: the built-in ones and the content folder's scene files.
std::vector<std::string> sceneNames(Platform::Engine& engine);

// Everything a run of the game stands on, made in the order it needs: the content, the engine with
// its audio system on the content's audio/, the type registry, the scene loader on the content, and
// the saves (synced to the disk when the application is paused or quits).
class Runtime {
public:
    // On the content given, when it is already open, else on the options' content folder.
    explicit Runtime(const RuntimeOptions& options, std::shared_ptr<const Platform::ContentSource> opened = nullptr);

    std::shared_ptr<const Platform::ContentSource> content;
    Platform::Engine engine;
    Platform::AudioSystem& audio;
    // The engine's own, on the content.
    Platform::Serialization::TypeRegistry& registry;
    Platform::Serialization::SceneLoader& loader;
    std::unique_ptr<Platform::Saves> saves;

private:
    Platform::Connections saveSyncs_;
};

} // namespace Tessaro::App
