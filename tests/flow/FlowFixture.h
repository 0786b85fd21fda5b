#pragma once

#include "flow/GameController.h"
#include "flow/GameModel.h"
#include "flow/GameStoreAssets.h"
#include "platform/Engine.h"
#include "platform/store/Saves.h"
#include "player/PlayerController.h"
#include "scripting/presence/PhysicalPresenceEnabler.h"
#include "support/Character.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace FlowTesting {

using Tessaro::GameModel;
using Tessaro::GameStoreAssets;
using Tessaro::Game::GameController;
using Tessaro::Game::GameModes;
using Tessaro::Game::Player::PlayerController;
namespace S = Platform::Store;

// The game's scene names: the world map, the ten levels (each with a player) and a menu.
inline void registerGameScenes(Platform::SceneManager& scenes) {
    scenes.registerScene("World_0", [](Platform::Scene& scene) { scene.createObject("Map"); });
    scenes.registerScene("Menu", [](Platform::Scene& scene) { scene.createObject("Home Menu"); });
    for (int l = 0; l < GameModel::DEFAULT_LEVEL_COUNT; ++l) {
        scenes.registerScene(GameModel::createLevelID(0, l), [](Platform::Scene& scene) {
            TestSupport::buildCharacter(scene, {0, 0, 0});
        });
    }
}

// The controller's class-wide events and the store's level starts, pauses and ends, one line each
// ("levelChanged Level_0_3", "finished Level_0_3 true", "started Level_0_3"), in order.
class FlowEvents {
public:
    std::vector<std::string> lines;

    explicit FlowEvents(S::ProgressStore& store) {
        track(GameController::onWorldChanged,
              [this](S::World& w) { lines.push_back("worldChanged " + w.identifier()); });
        track(GameController::onLevelChanged,
              [this](S::Level& l) { lines.push_back("levelChanged " + l.identifier()); });
        track(GameController::onWorldLoaded, [this](S::World& w) { lines.push_back("worldLoaded " + w.identifier()); });
        track(GameController::onLevelLoaded, [this](S::Level& l) { lines.push_back("levelLoaded " + l.identifier()); });
        track(GameController::onLevelFinished, [this](S::Level& l, bool completed) {
            lines.push_back("finished " + l.identifier() + (completed ? " true" : " false"));
        });
        track(store.levelStarted, [this](S::Level& l) { lines.push_back("started " + l.identifier()); });
        track(store.levelPaused, [this](S::Level& l) { lines.push_back("paused " + l.identifier()); });
        track(store.levelEnded, [this](S::Level& l) { lines.push_back("ended " + l.identifier()); });
    }
    FlowEvents(const FlowEvents&) = delete;
    FlowEvents& operator=(const FlowEvents&) = delete;

    std::vector<std::string> take() { return std::exchange(lines, {}); }

private:
    template <class E, class H>
    void track(E& event, H handler) {
        listeners_ += event.add(std::move(handler));
    }
    Platform::Connections listeners_;
};

// A fresh engine and a fresh data folder, with the game's scenes registered.
class FlowTest : public TestSupport::EngineTest {
protected:
    TestSupport::TempDir dir{"flow"};
    std::unique_ptr<Platform::Saves> saves = std::make_unique<Platform::Saves>(dir.path());

    void SetUp() override { registerGameScenes(engine.scenes()); }

    S::ProgressStore& store() { return saves->progress(); }
    // The controller after its start, which initialises the model and the store.
    GameController& controller() {
        GameController& made = GameController::getInstance();
        frame();
        return made;
    }
    void load(const std::string& name) {
        engine.scenes().loadScene(name);
        frame();
    }
    S::Level& level(int l) { return *store().findLevel(GameModel::createLevelID(0, l)); }
    S::Score& coinScore(int l) { return *store().findScore(GameModel::createLevelCoinScoreID(0, l)); }
    S::Score& magicCubeScore(int l) { return *store().findScore(GameModel::createLevelMagicCubeScoreID(0, l)); }
    int coins() { return store().balance(GameStoreAssets::COIN_CURRENCY_ID); }
    int revives() { return store().balance(GameStoreAssets::REVIVE_ID); }
    PlayerController* player() { return engine.findObjectOfType<PlayerController>(); }

    // Completes the levels before Level_0_l straight in the store, so that it can start.
    void unlockUpTo(int l) {
        for (int done = 0; done < l; ++done) {
            ASSERT_TRUE(level(done).start());
            ASSERT_TRUE(level(done).end(true));
        }
    }
};

} // namespace FlowTesting
