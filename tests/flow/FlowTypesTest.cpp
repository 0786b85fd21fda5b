/*
 * Checks the flow components the way content uses them: placed and wired in JSON scene files, then
 * triggered through scene events. The tests write a scene, load it by name and, except for the
 * faulty file, invoke a probe's events, which the wiring connects to operations on other objects.
 * Results are read from the engine, the store and the game controller. The level test starts the
 * controller before its load, since the controller handles only scene loads that come after its
 * own start.
 */
#include "flow/FlowFixture.h"

#include "flow/modificator/VirtualItemModificator.h"
#include "flow/provider/VirtualItemProvider.h"
#include "flow/scene/DebugLogger.h"
#include "flow/scene/GameModeSetter.h"
#include "flow/scene/GameModeSwitcher.h"
#include "flow/scene/SceneLoader.h"
#include "support/ContentFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace Tessaro::Testing {

// Stands for the buttons and triggers whose scene events call the flow's operations.
class WiringProbe : public Platform::Component {
public:
    Platform::SceneEvent<> onClick;
    // Separate from onClick, so that one scene can wire loadScene twice, with and without an
    // argument, and fire each on its own.
    Platform::SceneEvent<> onOther;
    // Passes its own value to the wired operation, whereas the other two events rely on an "arg"
    // in the file or on none.
    Platform::SceneEvent<bool> onToggle;
};

} // namespace Tessaro::Testing

namespace FlowTesting {
namespace {

using Tessaro::Testing::WiringProbe;

class FlowTypesTest : public TestSupport::ContentTest {
protected:
    TestSupport::TempDir dir{"flow-types"};
    std::unique_ptr<Platform::Saves> saves = std::make_unique<Platform::Saves>(dir.path());

    // The probe is registered under the field names that the scene files use; without this a file
    // could neither place nor wire it.
    void SetUp() override {
        ContentTest::SetUp();
        registry.component<WiringProbe, Platform::Component>()
            .field("onClick", &WiringProbe::onClick)
            .field("onOther", &WiringProbe::onOther)
            .field("onToggle", &WiringProbe::onToggle);
    }
    // Usable only once the controller has started, since its start initialises the store that
    // holds the levels.
    S::Level& level0() { return *saves->progress().findLevel("Level_0_0"); }
};

TEST_F(FlowTypesTest, ALevelSceneFilePlacesAndWiresTheFlowComponents) {
    writeScene("Level_0_0", R"({"format": 2, "objects": [
      {"id": "shop", "components": [
        {"type": "VirtualItemProvider", "itemID": "revive_id"},
        {"type": "VirtualItemModificator", "itemProvider": {"id": "shop", "type": "VirtualItemProvider"},
         "amount": 2, "give": true}]},
      {"id": "flow", "components": [
        {"type": "GameModeSetter", "gameMode": "View"},
        {"type": "GameModeSwitcher", "gameMode": "Play", "defaultReturnMode": "Menu"},
        {"type": "Tessaro.Game.LevelFinisher"},
        {"type": "LevelPauser"},
        {"type": "Tessaro.SceneLoader", "sceneName": "Level_0_0", "async": false},
        {"type": "DebugLogger", "message": "wired"},
        {"type": "ApplicationQuitter"},
        {"type": "FrameRate"}]},
      {"id": "music", "components": [{"type": "KeepAcrossScenes"}]},
      {"id": "button", "components": [{"type": "WiringProbe",
        "onClick": [
          {"target": "shop", "component": "VirtualItemModificator", "method": "modify"},
          {"target": "flow", "component": "GameModeSetter", "method": "setLevelMode"},
          {"target": "flow", "component": "LevelPauser", "method": "pauseLevel"},
          {"target": "flow", "component": "DebugLogger", "method": "log"},
          {"target": "flow", "component": "ApplicationQuitter", "method": "quitApplication"},
          {"target": "flow", "component": "SceneLoader", "method": "loadScene", "arg": false}],
        "onToggle": [{"target": "flow", "component": "LevelFinisher", "method": "finishLevel"}],
        "onOther": [{"target": "flow", "component": "SceneLoader", "method": "loadScene"}]}]}
    ]})");
    // The controller needs its first frame before the load below, or it would not handle Level_0_0
    // and the level would not be running.
    GameController::getInstance();
    frame();
    // An empty result means that the file loaded; a failure returns the error text instead.
    ASSERT_EQ(load("Level_0_0"), "");
    ASSERT_EQ(level0().state(), S::LevelState::Running);

    auto* modificator = engine.findObjectOfType<Tessaro::Modificator::VirtualItemModificator>();
    ASSERT_NE(modificator, nullptr);
    EXPECT_EQ(modificator->amount, 2);
    EXPECT_TRUE(modificator->give);
    EXPECT_FALSE(modificator->buy);
    EXPECT_EQ(modificator->itemProvider.get(), engine.findObjectOfType<Tessaro::Provider::VirtualItemProvider>());
    EXPECT_EQ(engine.findObjectOfType<Tessaro::Game::GameModeSwitcher>()->defaultReturnMode, GameModes::Menu);
    EXPECT_FALSE(engine.findObjectOfType<Tessaro::SceneLoader>()->async);

    WiringProbe& button = *engine.findObjectOfType<WiringProbe>();
    // The handle tells one load of a scene from the next. The name cannot, because both loads here
    // show Level_0_0.
    const std::uint64_t shown = engine.scenes().activeScene()->handle();
    TestSupport::LogCapture log;
    button.onClick.invoke();
    frame();
    // The store begins with 5 revives and the modificator gives its amount of 2, so 5 + 2 = 7.
    EXPECT_EQ(saves->progress().balance("revive_id"), 7);
    EXPECT_EQ(GameController::getInstance().getGameMode(), GameModes::View);
    EXPECT_EQ(level0().state(), S::LevelState::Paused);
    EXPECT_NE(log.lineWith({"wired"}), "");
    // Quitting is only requested, so the engine still runs and the test can go on with the same
    // scene.
    EXPECT_TRUE(engine.application().quitRequested());
    EXPECT_EQ(engine.scenes().activeScene()->handle(), shown) << "loadScene(false) leaves the showing scene";
    EXPECT_EQ(engine.application().quality().targetFrameRate(), 60);

    // The event's own true reaches finishLevel, so the paused level ends as Completed; a false
    // would have left it Ended.
    button.onToggle.invoke(true);
    EXPECT_EQ(level0().state(), S::LevelState::Completed);

    button.onOther.invoke();
    frame();
    EXPECT_NE(engine.scenes().activeScene()->handle(), shown) << "loadScene() reloads";
    EXPECT_EQ(level0().state(), S::LevelState::Running);
    bool musicKept = false;
    // The reload replaced the level's scene, so the object with KeepAcrossScenes has to be found
    // among the persistent roots.
    for (const auto& root : engine.scenes().persistentScene().roots()) {
        musicKept = musicKept || root->name() == "music";
    }
    EXPECT_TRUE(musicKept);
}

TEST_F(FlowTypesTest, APlacedControllerTakesItsOperationsFromSceneEvents) {
    writeScene("Boot", R"({"format": 2, "objects": [
      {"id": "game", "components": [{"type": "GameController"}]},
      {"id": "button", "components": [{"type": "WiringProbe",
        "onClick": [{"target": "game", "component": "GameController", "method": "setGameMode", "arg": "Play"}]}]}
    ]})");
    ASSERT_EQ(load("Boot"), "");
    // No controller was running before the load, so getInstance gives the one that the file
    // placed.
    GameController& placed = GameController::getInstance();
    EXPECT_EQ(placed.sceneObject().name(), "game");
    engine.findObjectOfType<WiringProbe>()->onClick.invoke();
    EXPECT_EQ(placed.getGameMode(), GameModes::Play);

    // Scene files address operations by these names, so renaming or dropping one breaks existing
    // wiring. Only presence is checked; further operations do not fail the test.
    const auto names = registry.findType("Tessaro.Game.GameController")->operationNames();
    for (const char* name :
         {"setGameMode", "finishCurrentLevel", "pauseCurrentLevel", "resumeCurrentLevel", "revivePlayer",
          "reloadCurrentLevelScene", "loadNextLevelScene", "collectedCoin", "collectedMagicCube"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

// The running controller came first (as a run's start makes it); the level's own copy stays idle,
// and the level's wiring to it reaches the running one.
TEST_F(FlowTypesTest, WiringToAnIdleControllerReachesTheRunningOne) {
    GameController& running = GameController::getInstance();
    frame();
    writeScene("Boot", R"({"format": 2, "objects": [
      {"id": "game", "components": [{"type": "GameController"}]},
      {"id": "button", "components": [{"type": "WiringProbe",
        "onClick": [{"target": "game", "component": "GameController", "method": "setGameMode", "arg": "View"}]}]}
    ]})");
    ASSERT_EQ(load("Boot"), "");
    ASSERT_EQ(&GameController::getInstance(), &running);
    engine.findObjectOfType<WiringProbe>()->onClick.invoke();
    EXPECT_EQ(running.getGameMode(), GameModes::View);
}

TEST_F(FlowTypesTest, AMisspeltModeIsAFileErrorThatNamesTheValues) {
    writeScene("Menu", R"({"format": 2, "objects": [
      {"id": "a", "components": [{"type": "GameModeSetter", "gameMode": "Playing"}]}]})");
    // The message gives the file, the path inside the JSON and the accepted names. Indexes count
    // from 0, so the path means the first component of the first object.
    EXPECT_EQ(load("Menu"),
              "SceneFileError: Menu.scene.json: /objects/0/components/0/gameMode: unknown GameModes value \"Playing\" "
              "(expected Play, View, Menu)");
}

} // namespace
} // namespace FlowTesting
