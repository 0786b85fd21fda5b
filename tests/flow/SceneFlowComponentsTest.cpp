/*
 * Puts flow components on scene objects, calls them directly and checks what changes in the
 * engine, the game controller and the current level. The tests about levels call controller()
 * first, then load a level scene, then read the outcome from the lines FlowEvents collected. Loads
 * and component starts are checked after frame() has stepped the engine. take() hands out the
 * collected lines and empties the list, so a bare take() throws away what the setup produced.
 */
#include "flow/FlowFixture.h"

#include "flow/scene/ApplicationQuitter.h"
#include "flow/scene/DebugLogger.h"
#include "flow/scene/FrameRate.h"
#include "flow/scene/GameModeSetter.h"
#include "flow/scene/GameModeSwitcher.h"
#include "flow/scene/KeepAcrossScenes.h"
#include "flow/scene/LevelFinisher.h"
#include "flow/scene/LevelPauser.h"
#include "flow/scene/SceneLoader.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace FlowTesting {
namespace {

using Lines = std::vector<std::string>;
using Tessaro::ApplicationQuitter;
using Tessaro::DebugLogger;
using Tessaro::KeepAcrossScenes;
using Tessaro::SceneLoader;
using Tessaro::Game::GameModeSetter;
using Tessaro::Game::GameModeSwitcher;
using Tessaro::Game::LevelFinisher;
using Tessaro::Game::LevelPauser;

class SceneFlowTest : public FlowTest {
protected:
    template <class T>
    T& place() {
        // The object is named after the component type, so place<SceneLoader>() needs no name of
        // its own at the call.
        Platform::SceneObject& placed = object(Platform::TypeName::briefOf<T>());
        return placed.addComponent<T>();
    }
    // Counts sceneLoaded signals, which reveals a reload of the same scene where the active
    // scene's name would not change.
    int loads = 0;
    void SetUp() override {
        // The base fixture is set up before the engine's scene signal is used; the handler
        // captures this and so must not outlive the fixture.
        FlowTest::SetUp();
        connections += engine.scenes().sceneLoaded.add([this](Platform::Scene&, Platform::LoadSceneMode) { ++loads; });
    }
};

TEST_F(SceneFlowTest, SceneLoaderReloadsOnlyWhenAsked) {
    load("World_0");
    SceneLoader& loader = place<SceneLoader>();
    loader.sceneName = "World_0";
    loader.async = false;
    // Forgets the load that set the stage, leaving the count to the loader's own calls.
    loads = 0;
    // With false the loader skips a scene that is already active; the call without an argument
    // below reloads it.
    loader.loadScene(false);
    frame();
    EXPECT_EQ(loads, 0) << "the scene is showing";
    loader.loadScene();
    frame();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "World_0");
}

TEST_F(SceneFlowTest, SceneLoaderLoadsInTheBackgroundWhenAsync) {
    controller();
    SceneLoader& loader = place<SceneLoader>();
    loader.sceneName = "Level_0_0";
    ASSERT_TRUE(loader.async) << "the construction default";
    loader.loadScene(false);
    // A background load needs two steps here: after the first frame the old scene is still active,
    // after the second the new one is.
    frame();
    EXPECT_NE(engine.scenes().activeScene()->name(), "Level_0_0");
    frame();
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Level_0_0");
    EXPECT_EQ(level(0).state(), S::LevelState::Running) << "the controller handled the load";
}

TEST_F(SceneFlowTest, LevelFinisherEndsOnlyALevelThatIsUnderWay) {
    controller();
    load("Level_0_0");
    LevelFinisher& finisher = place<LevelFinisher>();
    FlowEvents events(store());
    finisher.finishLevel(true);
    // The first call has already ended the level, so this repeat and the later call with false add
    // no lines, and the result stays Completed.
    finisher.finishLevel(true);
    finisher.finishLevel(false);
    EXPECT_EQ(events.take(), (Lines{"ended Level_0_0", "finished Level_0_0 true"}));
    EXPECT_EQ(level(0).state(), S::LevelState::Completed);

    load("Level_0_1");
    // Loading a scene destroys ordinary objects of the previous one, so a new finisher is placed
    // after each load.
    LevelFinisher& paused = place<LevelFinisher>();
    GameController::getInstance().pauseCurrentLevel();
    // Drops the lines from loading and pausing; the expectation below then shows that a paused
    // level can still be finished, once.
    events.take();
    paused.finishLevel(false);
    paused.finishLevel(false);
    EXPECT_EQ(events.take(), (Lines{"ended Level_0_1", "finished Level_0_1 false"}));

    load("World_0");
    events.take();
    place<LevelFinisher>().finishLevel(true);
    EXPECT_EQ(events.take(), Lines{}) << "no current level";
}

TEST_F(SceneFlowTest, LevelPauserPausesOnlyARunningLevel) {
    controller();
    load("Level_0_0");
    LevelPauser& pauser = place<LevelPauser>();
    FlowEvents events(store());
    pauser.pauseLevel();
    pauser.pauseLevel();
    EXPECT_EQ(events.take(), (Lines{"paused Level_0_0"}));
    EXPECT_TRUE(player()->isFrozen());
    GameController::getInstance().finishCurrentLevel(false);
    // Clears any freeze left from before, so a frozen player after the next call could only come
    // from the pauser.
    player()->unFreeze();
    pauser.pauseLevel();
    EXPECT_FALSE(player()->isFrozen()) << "an ended level is not paused";
    EXPECT_EQ(events.take(), (Lines{"ended Level_0_0", "finished Level_0_0 false"}));
    load("World_0");
    events.take();
    place<LevelPauser>().pauseLevel();
    EXPECT_EQ(events.take(), Lines{}) << "no current level";
}

TEST_F(SceneFlowTest, GameModeSetterAndSwitcher) {
    GameController& flow = controller();
    GameModeSetter& setter = place<GameModeSetter>();
    setter.gameMode = GameModes::Play;
    setter.setLevelMode();
    EXPECT_EQ(flow.getGameMode(), GameModes::Play);

    GameModeSwitcher& switcher = place<GameModeSwitcher>();
    switcher.gameMode = GameModes::View;
    switcher.defaultReturnMode = GameModes::Menu;
    // The mode is Play, not the switcher's View, so the call stores Play as the return mode,
    // replacing Menu, and changes to View. The second call finds View active and goes back to the
    // stored Play.
    switcher.switchLevelMode();
    EXPECT_EQ(flow.getGameMode(), GameModes::View);
    EXPECT_EQ(switcher.defaultReturnMode, GameModes::Play);
    switcher.switchLevelMode();
    EXPECT_EQ(flow.getGameMode(), GameModes::Play);
    EXPECT_EQ(switcher.defaultReturnMode, GameModes::Play);

    // Already in its mode: it returns to the default.
    flow.setGameMode(GameModes::View);
    // Menu replaces the Play stored earlier, which proves that the return mode is read at the time
    // of the call.
    switcher.defaultReturnMode = GameModes::Menu;
    switcher.switchLevelMode();
    EXPECT_EQ(flow.getGameMode(), GameModes::Menu);
}

TEST_F(SceneFlowTest, QuitterLoggerFrameRateAndKeeper) {
    place<ApplicationQuitter>().quitApplication();
    EXPECT_TRUE(engine.application().quitRequested());

    TestSupport::LogCapture log;
    DebugLogger& logger = place<DebugLogger>();
    logger.message = "door 3 opened";
    logger.log();
    EXPECT_NE(log.lineWith({"[info]", "door 3 opened"}), "");

    place<FrameRate>();
    // The Ref can still be asked about its object after the load, when a plain reference might
    // point at a destroyed one.
    const Platform::Ref<Platform::SceneObject> kept(object("Music"));
    kept->addComponent<KeepAcrossScenes>();
    const Platform::Ref<Platform::SceneObject> dropped(object("Floor"));
    EXPECT_EQ(engine.application().quality().targetFrameRate(), -1) << "both act at their start";
    frame();
    EXPECT_EQ(engine.application().quality().targetFrameRate(), 60);
    load("World_0");
    EXPECT_TRUE(dropped.isDestroyed());
    ASSERT_TRUE(kept.isAlive());
    // Survival comes with a change of scene: the kept object now belongs to the persistent scene.
    EXPECT_EQ(kept->scene(), &engine.scenes().persistentScene());
}

} // namespace
} // namespace FlowTesting
