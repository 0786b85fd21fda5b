/*
 * Finishes a level while its progress cannot be written, then again once it can. The first try
 * must change and announce nothing and tell the player why; the second must settle the coins kept
 * from the first. The fixture brings the failure about with a second SQLite connection to the
 * store's own file, whose transaction blockSaves opens and allowSaves ends.
 */
#include "flow/FlowFixture.h"
#include "flow/scene/LevelFinisher.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

namespace FlowTesting {
namespace {

using Lines = std::vector<std::string>;
using Tessaro::Game::LevelFinisher;

// A second connection holding the write lock makes every commit of the store fail as busy, which
// works even where the tests run as root and file permissions stop nothing.
class SaveFailureTest : public FlowTest {
protected:
    std::unique_ptr<SQLite::Database> blocker;

    void blockSaves() {
        // Opened without the create flag, so the store's file must already exist.
        blocker = std::make_unique<SQLite::Database>(store().databasePath(), SQLite::OPEN_READWRITE);
        // EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first statement
        // that needs it.
        blocker->exec("BEGIN EXCLUSIVE");
    }
    void allowSaves() {
        // Nothing was written, so rolling back only gives up the lock. blockSaves must have run
        // first, as blocker is null until then.
        blocker->exec("ROLLBACK");
        blocker.reset();
    }
};

TEST_F(SaveFailureTest, AFinishThatCannotBeSavedLeavesLevelAndStoreAsTheyWereAndCanBeRetried) {
    controller();
    load("Level_0_0");
    LevelFinisher& finisher = object("Finish").addComponent<LevelFinisher>();
    Platform::Text& message = object("Save Message").addComponent<Platform::Text>();
    finisher.saveMessage = &message;
    int finished = 0;
    connections += Platform::createdOnFirstUse(finisher.onFinished).addListener([&] { ++finished; });
    GameController& game = GameController::getInstance();
    game.collectedCoin();
    game.collectedCoin();
    const int coinsBefore = coins();
    const int revivesBefore = revives();
    // Set up after the level was loaded and the coins collected, so the events checked below come
    // from the two finishes only.
    FlowEvents events(store());

    blockSaves();
    {
        // Lives only in this block, so the count covers the blocked try alone and shows that the
        // failure is logged once.
        TestSupport::LogCapture log;
        finisher.finishLevel(true);
        EXPECT_EQ(log.count("Progress could not be saved: the save file is in use by another program"), 1);
    }
    EXPECT_EQ(level(0).state(), S::LevelState::Running) << "the level is still under way";
    EXPECT_TRUE(game.levelIsUnderWay());
    EXPECT_EQ(coinScore(0).tempScore(), 2) << "what was collected is kept for the next try";
    EXPECT_EQ(coinScore(0).latestScore(), std::nullopt);
    EXPECT_EQ(coinScore(0).recordScore(), std::nullopt);
    EXPECT_EQ(coins(), coinsBefore);
    EXPECT_EQ(revives(), revivesBefore);
    EXPECT_FALSE(level(0).isCompleted());
    EXPECT_TRUE(events.take().empty()) << "nothing was announced";
    EXPECT_EQ(finished, 0) << "the finish trigger stays open";
    EXPECT_EQ(game.getSaveError(), "the save file is in use by another program");
    EXPECT_EQ(message.getText(), "Progress could not be saved:\nthe save file is in use by another program.\n"
                                 "Step onto the goal again to retry.");

    allowSaves();
    frame(); // the character steps onto the goal again
    finisher.finishLevel(true);
    EXPECT_EQ(level(0).state(), S::LevelState::Completed);
    EXPECT_EQ(coinScore(0).latestScore(), 2);
    // The two coins are paid out once: had the failed try paid them as well, the balance would be
    // up by 4.
    EXPECT_EQ(coins(), coinsBefore + 2);
    EXPECT_EQ(events.take(), (Lines{"ended Level_0_0", "finished Level_0_0 true"}));
    EXPECT_EQ(finished, 1);
    // A finish that is saved clears both the error and the message left by the failed one.
    EXPECT_EQ(game.getSaveError(), "");
    EXPECT_EQ(message.getText(), "");
}

} // namespace
} // namespace FlowTesting
