/*
 * Plays two runs of the game over one data folder and checks that the second finds the progress
 * the first one made. open builds the saves and the engine and steps one frame, play loads a
 * level, collects through the controller and completes it, and close takes everything down. The
 * folder belongs to the test and outlives both runs, which is how progress passes from one to the
 * next.
 */
#include "flow/FlowFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace FlowTesting {
namespace {

// A run of the game: the data folder opened first, then the engine with the controller started;
// closing goes the other way round.
class ProgressPersistenceTest : public ::testing::Test {
protected:
    TestSupport::TempDir dir{"persistence"};
    std::unique_ptr<Platform::Saves> saves;
    std::unique_ptr<Platform::Engine> engine;

    void open() {
        saves = std::make_unique<Platform::Saves>(dir.path());
        engine = std::make_unique<Platform::Engine>();
        registerGameScenes(engine->scenes());
        // Called for its effect alone: the controller has to be up before the first frame.
        GameController::getInstance();
        engine->runFrame(1.0f / 60.0f);
    }
    void close() {
        engine.reset();
        saves.reset();
    }
    // Closes the run that the test leaves open, also when an ASSERT has cut it short. After an
    // earlier close it does no harm, since resetting an empty pointer does nothing.
    void TearDown() override { close(); }

    void play(int l, int coins, int magicCubes) {
        engine->scenes().loadScene(GameModel::createLevelID(0, l));
        // The scene swaps in during a frame, so the level is under way only after this one.
        engine->runFrame(1.0f / 60.0f);
        GameController& flow = GameController::getInstance();
        ASSERT_EQ(flow.getCurrentLevel()->state(), S::LevelState::Running);
        for (int i = 0; i < coins; ++i) {
            flow.collectedCoin();
        }
        for (int i = 0; i < magicCubes; ++i) {
            flow.collectedMagicCube();
        }
        flow.finishCurrentLevel(true);
    }
    S::ProgressStore& store() { return saves->progress(); }
    S::Level& level(int l) { return *store().findLevel(GameModel::createLevelID(0, l)); }
    S::Score& coinScore(int l) { return *store().findScore(GameModel::createLevelCoinScoreID(0, l)); }
    S::Score& magicCubeScore(int l) { return *store().findScore(GameModel::createLevelMagicCubeScoreID(0, l)); }
};

TEST_F(ProgressPersistenceTest, CompletedLevelsScoresBalancesAndGatesComeBackInTheNextRun) {
    open();
    play(0, 3, 1);
    play(1, 5, 0);
    store().take(GameStoreAssets::REVIVE_ID, 1);
    close();

    open();
    // 3 coins from the first level and 5 from the second.
    EXPECT_EQ(store().balance(GameStoreAssets::COIN_CURRENCY_ID), 8);
    EXPECT_EQ(store().balance(GameStoreAssets::MAGIC_CUBE_CURRENCY_ID), 1);
    EXPECT_EQ(store().balance(GameStoreAssets::REVIVE_ID), 4) << "no second first-run grant";
    EXPECT_EQ(store().balance(GameStoreAssets::PELKO_CHARACTER_ID), 1);
    EXPECT_TRUE(store().isEquipped(GameStoreAssets::PELKO_CHARACTER_ID));
    EXPECT_TRUE(level(0).isCompleted());
    EXPECT_TRUE(level(1).isCompleted());
    EXPECT_FALSE(level(2).isCompleted());
    EXPECT_EQ(coinScore(0).recordScore(), 3);
    EXPECT_EQ(coinScore(0).latestScore(), 3);
    EXPECT_EQ(magicCubeScore(0).recordScore(), 1);
    EXPECT_EQ(coinScore(1).recordScore(), 5);
    EXPECT_EQ(magicCubeScore(1).latestScore(), 0);
    // No record at all is not the same as a record of 0: the second level was completed without a
    // magic cube and has a latest score of 0, while the third was never played.
    EXPECT_FALSE(coinScore(2).recordScore().has_value());
    // Completing the second level opened the third; the fourth still waits for the third.
    EXPECT_TRUE(level(2).canStart());
    EXPECT_FALSE(level(3).canStart());

    play(2, 2, 0);
    EXPECT_EQ(store().balance(GameStoreAssets::COIN_CURRENCY_ID), 10) << "the reopened store is the one in play";
}

} // namespace
} // namespace FlowTesting
