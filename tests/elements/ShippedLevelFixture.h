/*
 * Starts an engine with audio, physics, animation and particles over the shipped content directory
 * and builds the constructor's scene text as Level_0_0. SetUp registers the types, attaches the
 * loader and registers the scene before loading it, so a derived fixture that overrides SetUp has
 * to call this one before it uses the player. Tests then drive the engine frame by frame and read
 * sounds back through clipsStarted.
 */
#pragma once

#include "support/EngineTest.h"
#include "support/TempDir.h"

#include "flow/GameController.h"
#include "flow/GameRegistration.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/particles/ParticleSystemUpdater.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/serialization/SceneLoader.h"
#include "platform/store/Saves.h"
#include "player/PlayerController.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// A small level (scene text) of the shipped pieces, with their sounds, animations and particles,
// loaded as the first level so that the game controller runs it; it must spawn the character.
class ShippedLevelTest : public EngineTest {
protected:
    // Keeps the pointer, not a copy, and the text is parsed whenever the scene is built, so it has
    // to outlive the fixture, as a string literal does.
    explicit ShippedLevelTest(const char* level) : level_(level) {}

    static inline const std::filesystem::path Shipped = TESSARO_SHIPPED_CONTENT_DIR;
    TempDir data{"shipped-level"};
    Platform::Saves saves{data.path()};
    Platform::Serialization::TypeRegistry registry;
    std::unique_ptr<Platform::Serialization::SceneLoader> loader;

    void SetUp() override {
        engine.addSystem<Platform::AudioSystem>(Shipped / "audio");
        engine.addSystem<Platform::PhysicsWorld>();
        engine.addSystem<Platform::AnimationSystem>(registry, Shipped);
        engine.addSystem<Platform::ParticleSystemUpdater>();
        Tessaro::registerAllTypes(registry);
        loader = std::make_unique<Platform::Serialization::SceneLoader>(registry, Shipped);
        loader->attach(engine);
        engine.scenes().registerScene("Level_0_0", [this](Platform::Scene& scene) {
            loader->buildScene(Platform::Serialization::Json::parse(level_), "Level_0_0", scene);
        });
        // Fetched and given a frame ahead of loadScene, so that the controller is there when the
        // level starts.
        Tessaro::Game::GameController::getInstance();
        frame();
        engine.scenes().loadScene("Level_0_0");
        frames(2);
        // The streamed front() is evaluated only when the check fails, so it is not called on an
        // empty list.
        ASSERT_TRUE(engine.reportedErrors().empty()) << engine.reportedErrors().front();
        ASSERT_NE(player(), nullptr);
    }

    Tessaro::Game::Player::PlayerController* player() {
        return engine.findObjectOfType<Tessaro::Game::Player::PlayerController>();
    }
    // The clips the audio system started, oldest first.
    std::vector<std::string> clipsStarted() {
        std::vector<std::string> clips;
        // The cast is unchecked: it holds only while the AudioSystem from SetUp runs on a
        // NullAudioBackend.
        const auto& backend =
            static_cast<const Platform::NullAudioBackend&>(engine.findSystem<Platform::AudioSystem>()->backend());
        for (const auto& entry : backend.entries(Platform::NullAudioBackend::Kind::Start)) {
            clips.push_back(entry.clip);
        }
        return clips;
    }

private:
    const char* level_;
};

} // namespace TestSupport
