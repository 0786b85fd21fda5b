#pragma once

#include "platform/audio/AudioSystem.h"
#include "platform/serialization/SceneLoader.h"
#include "platform/serialization/TypeRegistry.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// An engine with a content folder of its own; files are written by the test.
class ContentTest : public EngineTest {
protected:
    TempDir content{"content"};
    Platform::Serialization::TypeRegistry registry;
    std::unique_ptr<Platform::Serialization::SceneLoader> loader;

    // Registers every type of the game, adds an audio system on the folder's audio/ (clips made in
    // code go in with audio().clips().add) and hooks a loader into the engine.
    void SetUp() override;
    void writeFile(const std::string& relative, const std::string& text) {
        const auto path = content.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    void writeScene(const std::string& name, const std::string& text) {
        writeFile("scenes/" + name + ".scene.json", text);
    }
    void writeTemplate(const std::string& path, const std::string& text) {
        writeFile("resources/" + path + ".template.json", text);
    }
    // Loads the scene and completes the load; the first reported error, if any.
    std::string load(const std::string& name);
    Platform::AudioSystem& audio() { return *engine.findSystem<Platform::AudioSystem>(); }
    // "source:clip" of every voice the audio system started, oldest first.
    std::vector<std::string> startedVoices();
};

} // namespace TestSupport
