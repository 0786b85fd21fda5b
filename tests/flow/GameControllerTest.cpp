/*
 * Drives the game controller through scene loads and direct calls, and checks what it does to the
 * store, the player and the announced events. The tests start the controller before loading a
 * level, because it ignores the scene it came with. Event recorders are created after the
 * preparing steps, or emptied, so that the expected lines hold only what the step under test
 * caused. Levels beyond the first are opened straight in the store, and timed effects are reached
 * by stepping frames.
 */
#include "flow/FlowFixture.h"

#include "platform/Errors.h"
#include "platform/Log.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace FlowTesting {
namespace {

using Lines = std::vector<std::string>;
const std::string BLUE_KEY = GameStoreAssets::BLUE_KEY_LEVEL_EQUIPPABLE_ID;
const std::string RED_KEY = GameStoreAssets::RED_KEY_LEVEL_EQUIPPABLE_ID;
const std::string AMMO = GameStoreAssets::CANNON_AMMUNITION_ID;

class GameControllerTest : public FlowTest {
protected:
    // Fills the store with keys and ammunition before a level start or a revive. Without this,
    // expectLevelGoodsReset would pass even if nothing had been reset.
    void dirtyLevelGoods() {
        store().equip(BLUE_KEY);
        store().equip(RED_KEY);
        store().give(AMMO, 3);
    }
    void expectLevelGoodsReset() {
        EXPECT_FALSE(store().isEquipped(BLUE_KEY));
        EXPECT_FALSE(store().isEquipped(RED_KEY));
        EXPECT_EQ(store().balance(AMMO), 0);
    }
};

// ---- scene loads ----

TEST_F(GameControllerTest, LevelSceneFromTheWorldMapMakesTheLevelCurrentAndRunning) {
    GameController& flow = controller();
    // Needs the started controller, since the levels exist in the store only then. Completing
    // levels 0 to 2 opens the gate of level 3.
    unlockUpTo(3);
    load("World_0");
    dirtyLevelGoods();
    // Recording starts after the world map has loaded, so no worldChanged line is expected:
    // World_0 is already current when the level loads.
    FlowEvents events(store());
    load("Level_0_3");
    EXPECT_EQ(events.take(), (Lines{"levelChanged Level_0_3", "levelLoaded Level_0_3", "started Level_0_3"}));
    ASSERT_EQ(flow.getCurrentLevel(), &level(3));
    EXPECT_EQ(flow.getCurrentWorld()->identifier(), "World_0");
    EXPECT_EQ(level(3).state(), S::LevelState::Running);
    EXPECT_EQ(flow.getWorldIndex(), 0);
    EXPECT_EQ(flow.getLevelIndex(), 3);
    EXPECT_EQ(flow.getNextDefaultLevel(), &level(4));
    EXPECT_EQ(flow.getLevelCoinScore(), &coinScore(3));
    EXPECT_EQ(flow.getLevelMagicCubeScore(), &magicCubeScore(3));
    expectLevelGoodsReset();
}

TEST_F(GameControllerTest, LevelSceneWithNoCurrentWorldAnnouncesTheWorldFirst) {
    GameController& flow = controller();
    FlowEvents events(store());
    load("Level_0_0");
    // The world is announced before its level, so a levelChanged listener can already rely on the
    // current world.
    EXPECT_EQ(events.take(),
              (Lines{"worldChanged World_0", "levelChanged Level_0_0", "levelLoaded Level_0_0", "started Level_0_0"}));
    EXPECT_EQ(flow.getCurrentWorld()->identifier(), "World_0");
}

TEST_F(GameControllerTest, WorldSceneAnnouncesAChangeOnlyWhenTheWorldIsNew) {
    GameController& flow = controller();
    FlowEvents events(store());
    load("World_0");
    EXPECT_EQ(events.take(), (Lines{"worldChanged World_0", "worldLoaded World_0"}));
    load("World_0");
    EXPECT_EQ(events.take(), (Lines{"worldLoaded World_0"}));
    load("Level_0_0");
    events.take();
    load("World_0");
    // Leaving a level for its world ends the level but is no change of world, because World_0
    // stayed current during the play. Only worldLoaded follows.
    EXPECT_EQ(events.take(), (Lines{"ended Level_0_0", "worldLoaded World_0"}));
    EXPECT_EQ(flow.getCurrentLevel(), nullptr);
    EXPECT_EQ(flow.getCurrentWorld()->identifier(), "World_0");
}

TEST_F(GameControllerTest, MenuSceneDuringARunningLevelEndsItAndDropsItsCoins) {
    GameController& flow = controller();
    load("Level_0_0");
    flow.collectedCoin();
    flow.collectedCoin();
    FlowEvents events(store());
    load("Menu");
    EXPECT_EQ(events.take(), (Lines{"ended Level_0_0"})) << "no level-finished event";
    EXPECT_EQ(level(0).state(), S::LevelState::Ended);
    EXPECT_EQ(coinScore(0).tempScore(), 0);
    EXPECT_EQ(coins(), 0);
    // An ended level is not a completed one, so the next level's gate stays closed.
    EXPECT_FALSE(level(1).canStart());
    EXPECT_EQ(flow.getCurrentLevel(), nullptr);
    EXPECT_EQ(flow.getCurrentWorld()->identifier(), "World_0");
}

TEST_F(GameControllerTest, APausedLevelIsEndedByASceneLoadToo) {
    GameController& flow = controller();
    load("Level_0_0");
    flow.pauseCurrentLevel();
    FlowEvents events(store());
    load("Level_0_0");
    // The old play is ended before the new one is announced. Loading the same level still counts
    // as a level change, so levelChanged comes again.
    EXPECT_EQ(events.take(),
              (Lines{"ended Level_0_0", "levelChanged Level_0_0", "levelLoaded Level_0_0", "started Level_0_0"}));
    EXPECT_EQ(level(0).state(), S::LevelState::Running);
    EXPECT_EQ(flow.getCurrentLevel(), &level(0));
}

TEST_F(GameControllerTest, HandlingBeginsWithTheLoadAfterTheControllerStarts) {
    // Replaces the fixture's Level_0_1 with a scene that brings its own controller and has no
    // character.
    engine.scenes().registerScene("Level_0_1", [](Platform::Scene& scene) {
        scene.createObject("Game Controller").addComponent<GameController>();
    });
    load("Level_0_1");
    GameController& placed = GameController::getInstance();
    EXPECT_EQ(placed.sceneObject().name(), "Game Controller");
    // Gives the placed controller its start. From here on it handles loads, but the one that
    // created it is already past.
    frame();
    EXPECT_EQ(placed.getCurrentLevel(), nullptr) << "the scene it came with is not handled";
    load("Level_0_0");
    EXPECT_EQ(placed.getCurrentLevel(), &level(0));
}

TEST_F(GameControllerTest, ASecondPlacedControllerStaysIdle) {
    GameController& flow = controller();
    engine.scenes().registerScene(
        "Menu", [](Platform::Scene& scene) { scene.createObject("Stray Controller").addComponent<GameController>(); });
    load("Menu");
    frame();
    FlowEvents events(store());
    load("Level_0_0");
    // Each line appears once. If the stray controller handled the load as well, announcements
    // would come twice.
    EXPECT_EQ(events.take(),
              (Lines{"worldChanged World_0", "levelChanged Level_0_0", "levelLoaded Level_0_0", "started Level_0_0"}));
    EXPECT_EQ(&GameController::getInstance(), &flow);
}

TEST_F(GameControllerTest, LevelSceneBehindAClosedGateStaysIdle) {
    GameController& flow = controller();
    // Levels 0 to 4 were not completed, so level 5 becomes current but cannot start. The coin
    // below is then refused because the level is Idle.
    load("Level_0_5");
    EXPECT_EQ(flow.getCurrentLevel(), &level(5));
    EXPECT_EQ(level(5).state(), S::LevelState::Idle);
    flow.collectedCoin();
    EXPECT_EQ(coinScore(5).tempScore(), 0);
}

// ---- finish and revive ----

TEST_F(GameControllerTest, FailingWithFourCoinsThenRevivingRestoresThemAndSpendsARevive) {
    GameController& flow = controller();
    load("Level_0_0");
    for (int i = 0; i < 4; ++i) {
        flow.collectedCoin();
    }
    flow.collectedMagicCube();
    FlowEvents events(store());
    flow.finishCurrentLevel(false);
    EXPECT_EQ(events.take(), (Lines{"ended Level_0_0", "finished Level_0_0 false"}));
    EXPECT_EQ(level(0).state(), S::LevelState::Ended);
    // Ending the level clears the temporary scores, so the counts that the revive brings back must
    // have been kept by the controller at the finish.
    EXPECT_EQ(coinScore(0).tempScore(), 0);
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(player()->isFrozen()) << "a failure freezes at once";

    // Done after the failure, so that the reset seen below can come only from the revive.
    dirtyLevelGoods();
    flow.revivePlayer();
    // A revive starts the level again without a scene load, so neither levelChanged nor
    // levelLoaded is announced.
    EXPECT_EQ(events.take(), (Lines{"started Level_0_0"}));
    EXPECT_EQ(level(0).state(), S::LevelState::Running);
    EXPECT_EQ(coinScore(0).tempScore(), 4);
    EXPECT_EQ(magicCubeScore(0).tempScore(), 1);
    // A fresh store holds 5 revives and this one costs 1, which leaves 4.
    EXPECT_EQ(revives(), 4);
    expectLevelGoodsReset();
    EXPECT_FALSE(player()->isFrozen());
    EXPECT_TRUE(player()->physicalPresenceEnabler->getEnabled()) << "revived: colliders back on";
}

// The player is kept as a handle once found; a character that replaces it (a respawn after the old
// one went, or a new one while the old one is switched off) is the player from then on.
TEST_F(GameControllerTest, ThePlayerHandleFollowsTheCharacterThatReplacesIt) {
    GameController& flow = controller();
    load("Level_0_0");
    Platform::SceneObject* first = flow.getPlayer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getComponent<PlayerController>(), player());
    EXPECT_EQ(flow.getPlayer(), first);

    // The object is removed with a later frame, but the controller must stop handing it out at
    // once.
    engine.destroy(*first);
    EXPECT_EQ(flow.getPlayer(), nullptr) << "destroyed counts at once";
    frame();
    PlayerController& second = TestSupport::buildCharacter(scene(), {2, 0, 0}, "Respawned");
    EXPECT_EQ(flow.getPlayer(), &second.sceneObject());

    // Two active characters exist for a moment. Switching the second off makes the third the
    // player, and the handle must not stick to the inactive one.
    PlayerController& third = TestSupport::buildCharacter(scene(), {4, 0, 0}, "Revived");
    second.sceneObject().setActive(false);
    EXPECT_EQ(flow.getPlayer(), &third.sceneObject());
    second.sceneObject().setActive(true);
    engine.destroy(third.sceneObject());
    EXPECT_EQ(flow.getPlayer(), &second.sceneObject()) << "back to the one switched on again";
}

TEST_F(GameControllerTest, ReviveNeedsAnEndedLevelAndAPlayer) {
    GameController& flow = controller();
    load("Level_0_0");
    // The level is Running, so there is nothing to revive and the call is ignored.
    flow.revivePlayer();
    EXPECT_EQ(level(0).state(), S::LevelState::Running);

    flow.finishCurrentLevel(true);
    // A completed level is over too, but only a failed one, in state Ended, can be revived.
    flow.revivePlayer();
    EXPECT_EQ(level(0).state(), S::LevelState::Completed);

    load("Level_0_0");
    flow.finishCurrentLevel(false);
    engine.destroy(player()->sceneObject());
    flow.revivePlayer();
    EXPECT_EQ(level(0).state(), S::LevelState::Ended);
    // All three refused revives left the balance at its initial 5; a revive is spent only when the
    // level really starts again.
    EXPECT_EQ(revives(), 5);
}

TEST_F(GameControllerTest, RevivingWithoutRevivesLeftStillRevives) {
    // Offering the revive only while one is owned is the scene's part.
    GameController& flow = controller();
    load("Level_0_0");
    // Takes the whole balance, so the revive below has nothing to spend. The balance must stay at
    // 0 and not fall to -1.
    store().take(GameStoreAssets::REVIVE_ID, revives());
    flow.finishCurrentLevel(false);
    flow.revivePlayer();
    EXPECT_EQ(level(0).state(), S::LevelState::Running);
    EXPECT_EQ(revives(), 0);
}

TEST_F(GameControllerTest, CompletingLevel_0_3WithSevenCoinsPaysThemAndFreezesThePlayerThreeSecondsLater) {
    GameController& flow = controller();
    unlockUpTo(3);
    load("Level_0_3");
    // A balance from before the finish shows that the coins are added and do not replace it: 20 +
    // 7 = 27.
    store().give(GameStoreAssets::COIN_CURRENCY_ID, 20);
    for (int i = 0; i < 7; ++i) {
        flow.collectedCoin();
    }
    TestSupport::LogCapture log;
    // The awaited line is written at debug level, so the level is lowered for the finish and set
    // back to info right after it.
    Platform::Log::setLevel(spdlog::level::debug);
    FlowEvents events(store());
    flow.finishCurrentLevel(true);
    Platform::Log::setLevel(spdlog::level::info);

    EXPECT_EQ(events.take(), (Lines{"ended Level_0_3", "finished Level_0_3 true"}));
    EXPECT_NE(log.lineWith({"Level Finished Event invoked."}), "");
    EXPECT_EQ(coins(), 27);
    EXPECT_EQ(coinScore(3).latestScore(), 7);
    ASSERT_TRUE(coinScore(3).recordScore().has_value());
    EXPECT_GE(*coinScore(3).recordScore(), 7);
    EXPECT_EQ(level(3).state(), S::LevelState::Completed);
    EXPECT_TRUE(level(4).canStart());
    // Starts the next level straight in the store, which proves that its gate is really open and
    // not just reported as open.
    EXPECT_TRUE(level(4).start());

    // Together the two steps straddle the three seconds: 170 frames at 60 per second are 2.83 s,
    // and 15 more make 185 frames or 3.08 s.
    frames(170); // 2.83 s
    EXPECT_FALSE(player()->isFrozen());
    frames(15);
    EXPECT_TRUE(player()->isFrozen());
}

TEST_F(GameControllerTest, TheDelayedFreezeSkipsAPlayerThatIsGone) {
    GameController& flow = controller();
    load("Level_0_0");
    flow.finishCurrentLevel(true);
    flow.loadNextLevelScene();
    frames(2);
    ASSERT_EQ(engine.scenes().activeScene()->name(), "Level_0_1");
    // 200 frames are about 3.33 s, enough for the freeze that the finish scheduled to fall due
    // while the new level's player is in the scene.
    frames(200);
    EXPECT_FALSE(player()->isFrozen()) << "the new level's player is not the one that finished";
}

// A finish the store refuses, the level being over already, is no finish: announcing it would show
// a failed level's panel over a completed one, and keeping its counts for a revive would lose what
// the failed run had collected.
TEST_F(GameControllerTest, FinishingALevelThatIsOverChangesNothing) {
    GameController& flow = controller();
    load("Level_0_0");
    flow.collectedCoin();
    flow.finishCurrentLevel(true);
    // Waits until the delayed freeze of the first finish is over. The player is then released, so
    // that a freeze by the refused finish would show.
    frames(200);
    player()->unFreeze();
    FlowEvents events(store());
    flow.finishCurrentLevel(false);
    EXPECT_EQ(events.take(), Lines{});
    EXPECT_EQ(level(0).state(), S::LevelState::Completed);
    EXPECT_EQ(coins(), 1);
    EXPECT_FALSE(player()->isFrozen());

    load("Level_0_0");
    flow.collectedCoin();
    flow.collectedCoin();
    events.take();
    flow.finishCurrentLevel(false);
    ASSERT_EQ(events.take(), (Lines{"ended Level_0_0", "finished Level_0_0 false"}));
    // Both values are tried, because a refused finish must neither complete the failed level nor
    // replace the kept counts with the scores, which are already 0.
    for (const bool completed : {false, true}) {
        flow.finishCurrentLevel(completed);
    }
    EXPECT_EQ(events.take(), Lines{});
    EXPECT_EQ(level(0).state(), S::LevelState::Ended);
    flow.revivePlayer();
    EXPECT_EQ(coinScore(0).tempScore(), 2) << "the revive restores what the failed run collected";
}

// ---- pause and resume ----

TEST_F(GameControllerTest, PauseFreezesAndResumeContinuesWithoutANewStart) {
    GameController& flow = controller();
    load("Level_0_0");
    // The key serves as a marker: a level start would take it away, so its presence after the
    // resume shows that none took place.
    store().equip(BLUE_KEY);
    FlowEvents events(store());
    flow.pauseCurrentLevel();
    EXPECT_EQ(level(0).state(), S::LevelState::Paused);
    EXPECT_TRUE(player()->isFrozen());
    flow.resumeCurrentLevel();
    // There is no started line after the pause; the resume sets the level running without that
    // event.
    EXPECT_EQ(events.take(), (Lines{"paused Level_0_0"}));
    EXPECT_EQ(level(0).state(), S::LevelState::Running);
    EXPECT_FALSE(player()->isFrozen());
    EXPECT_TRUE(store().isEquipped(BLUE_KEY)) << "a resume is no level start";
}

TEST_F(GameControllerTest, ResumeLeavesALevelThatEndedWhilePausedEnded) {
    GameController& flow = controller();
    load("Level_0_0");
    flow.collectedCoin();
    flow.pauseCurrentLevel();
    flow.finishCurrentLevel(false); // hit by a projectile behind the pause menu
    // The level is Ended and no longer Paused, so the resume must neither run it nor release the
    // player that the failure froze.
    flow.resumeCurrentLevel();
    EXPECT_EQ(level(0).state(), S::LevelState::Ended);
    EXPECT_TRUE(player()->isFrozen());
    flow.revivePlayer();
    EXPECT_EQ(coinScore(0).tempScore(), 1) << "the revive still restores what was collected";
}

// ---- counting ----

TEST_F(GameControllerTest, CountsOnlyWhileTheLevelIsUnderWay) {
    GameController& flow = controller();
    load("Level_0_0");
    flow.collectedCoin();
    flow.pauseCurrentLevel();
    // A paused level is still under way, so the cube counts although the player is frozen.
    flow.collectedMagicCube();
    flow.resumeCurrentLevel();
    EXPECT_EQ(coinScore(0).tempScore(), 1);
    EXPECT_EQ(magicCubeScore(0).tempScore(), 1);
    flow.finishCurrentLevel(true);
    flow.collectedCoin(); // still running for three seconds after the finish
    EXPECT_EQ(coinScore(0).tempScore(), 0);
    load("Level_0_0");
    flow.finishCurrentLevel(true);
    // The first play paid its one coin. The coin picked up after the finish was dropped, so the
    // second completion adds 0 and the balance stays at 1.
    EXPECT_EQ(coins(), 1) << "nothing from the first play leaks into the second";
}

// ---- scene changes ----

TEST_F(GameControllerTest, ReloadAndNextLevelLoadInTheBackground) {
    struct Case {
        int from;
        bool next;
        int expected;
    };
    // Level 3 leads to 4, level 9 is the last of ten and wraps round to 0, and the reload stays on
    // 3.
    const Case cases[] = {{3, true, 4}, {9, true, 0}, {3, false, 3}};
    GameController& flow = controller();
    // Completes all ten levels, so that every level in the table can start when its scene loads.
    unlockUpTo(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        load(GameModel::createLevelID(0, c.from));
        const std::uint64_t before = engine.scenes().activeScene()->handle();
        c.next ? flow.loadNextLevelScene() : flow.reloadCurrentLevelScene();
        // The scene changes in the second frame after the call, not in the first. The handle shows
        // this for the reload too, where the name stays the same.
        frame();
        EXPECT_EQ(engine.scenes().activeScene()->handle(), before) << "not before the next frame";
        frame();
        EXPECT_EQ(engine.scenes().activeScene()->name(), GameModel::createLevelID(0, c.expected));
        EXPECT_EQ(flow.getCurrentLevel(), &level(c.expected));
        EXPECT_EQ(level(c.expected).state(), S::LevelState::Running);
        // A level that was left is Ended. After a reload it is the same level, which is Running
        // again, so this check would not fit.
        if (c.expected != c.from) {
            EXPECT_EQ(level(c.from).state(), S::LevelState::Ended);
        }
    }
}

TEST_F(GameControllerTest, LevelOperationsWithoutACurrentLevelDoNothing) {
    GameController& flow = controller();
    // The world map makes a world current but no level, and the operations below must cope with
    // that.
    load("World_0");
    FlowEvents events(store());
    flow.finishCurrentLevel(true);
    flow.pauseCurrentLevel();
    flow.resumeCurrentLevel();
    flow.revivePlayer();
    flow.collectedCoin();
    flow.collectedMagicCube();
    flow.reloadCurrentLevelScene();
    flow.loadNextLevelScene();
    // Gives a background scene load time to show itself, had one of the calls above begun it.
    frames(3);
    EXPECT_EQ(events.take(), Lines{});
    EXPECT_EQ(engine.scenes().activeScene()->name(), "World_0");
    EXPECT_EQ(flow.getNextDefaultLevel(), nullptr);
    EXPECT_EQ(flow.getLevelCoinScore(), nullptr);
    // The getters that return pointers answer null without a level, but an index has no such
    // value, so these throw.
    EXPECT_THROW(flow.getLevelIndex(), Platform::InvalidOperationException);
    EXPECT_THROW(flow.getWorldIndex(), Platform::InvalidOperationException);
}

// ---- game mode ----

TEST_F(GameControllerTest, GameModeChangesAreAnnouncedBeforeTheyTakeEffect) {
    GameController& flow = controller();
    EXPECT_EQ(flow.getGameMode(), GameModes::Menu);
    Lines seen;
    // The modes are written as their numbers: Play is 0, View is 1 and Menu is 2.
    auto name = [](GameModes m) { return std::to_string(static_cast<int>(m)); };
    Platform::Connection listener = GameController::onGameModeChanged.add([&](GameModes previous, GameModes next) {
        seen.push_back(name(previous) + ">" + name(next) + " reads " + name(flow.getGameMode()));
    });
    flow.setGameMode(GameModes::Play);
    // Setting the mode that is already active announces nothing, so only two lines are expected
    // from three calls.
    flow.setGameMode(GameModes::Play);
    flow.setGameMode(GameModes::View);
    // The event belongs to the class and not to this controller, while the handler refers to local
    // variables of this test.
    listener.disconnect();
    // In "2>0 reads 2" the change goes from Menu to Play while getGameMode still gives Menu, so a
    // listener must take the new mode from its second argument.
    EXPECT_EQ(seen, (Lines{"2>0 reads 2", "0>1 reads 0"}));
    EXPECT_EQ(flow.getGameMode(), GameModes::View);
}

} // namespace
} // namespace FlowTesting
