#include "flow/GameSettings.h"
#include "platform/Engine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/store/Saves.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

std::filesystem::path benchFolder(const char* name) {
    auto folder = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

// A start-up of the game's settings on saves that already hold them: a scene with the settings
// component loads, which opens the preference storage, checks the five records and applies the
// four settings to the mixer and the quality settings.
void BM_GameSettingsStartUp(benchmark::State& state) {
    const auto folder = benchFolder("tessaro-bench-settings");
    {
        Platform::Saves saves(folder);
        Platform::Engine engine;
        auto mixer =
            engine.addSystem<Platform::AudioSystem>(std::filesystem::path(TESSARO_SHIPPED_CONTENT_DIR) / "audio")
                .sharedMixer();
        engine.scenes().registerScene("Menu", [&](Platform::Scene& scene) {
            scene.createObject("Settings").addComponent<Tessaro::GameSettings>().audioMixer = mixer;
        });
        engine.scenes().loadScene("Menu");
        engine.runFrame(0.0f); // the first run writes the records
        Tessaro::GameSettings* settings = Tessaro::GameSettings::getInstance();
        settings->setMusicVolume(-20.0f);
        for (auto _ : state) {
            engine.scenes().loadScene("Menu");
            engine.runFrame(0.0f);
            benchmark::DoNotOptimize(Tessaro::GameSettings::getInstance());
        }
        if (Tessaro::GameSettings::getInstance()->getMusicVolume() != -20.0f) {
            state.SkipWithError("the stored volume did not come back");
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GameSettingsStartUp)->Unit(benchmark::kMillisecond);

// The same scene load without the settings component, to see the settings' own share.
void BM_EmptySceneLoad(benchmark::State& state) {
    const auto folder = benchFolder("tessaro-bench-empty");
    {
        Platform::Saves saves(folder);
        Platform::Engine engine;
        engine.scenes().registerScene("Menu", [&](Platform::Scene& scene) { scene.createObject("Nothing"); });
        for (auto _ : state) {
            engine.scenes().loadScene("Menu");
            engine.runFrame(0.0f);
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EmptySceneLoad)->Unit(benchmark::kMillisecond);

} // namespace
