#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "flow/GameController.h"
#include "flow/GameStoreAssets.h"
#include "flow/scene/LevelFinisher.h"
#include "platform/store/Saves.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Platform;

namespace {

// The shipped first level won while another program holds the save file's write lock (which stops
// writes even for root, unlike file permissions): the run says so and fails, and the goal takes the
// player again once the file is free.
TEST(HeadlessSaveFailureTest, AWinWhoseSaveFailsIsReportedShownAndCanBeFinishedAgain) {
    TestSupport::TempDir data("save-failure");
    Tessaro::App::Runtime runtime({TESSARO_SHIPPED_CONTENT_DIR, data.path(), false});
    Tessaro::Game::GameController::getInstance();
    runtime.engine.runFrame(0.0f); // the controller's start readies the store
    Store::ProgressStore& store = Saves::current().progress();
    const int coinsBefore = store.balance(Tessaro::GameStoreAssets::COIN_CURRENCY_ID);

    SQLite::Database blocker(store.databasePath(), SQLite::OPEN_READWRITE);
    blocker.exec("BEGIN EXCLUSIVE");
    Tessaro::App::HeadlessOptions options;
    options.scene = "Level_0_0";
    options.moves = {"+X", "+Z"};
    options.printSummary = true;
    TestSupport::LogCapture log;
    testing::internal::CaptureStdout();
    const int exitCode = Tessaro::App::runHeadless(runtime, options);
    const std::string printed = testing::internal::GetCapturedStdout();
    blocker.exec("ROLLBACK");
    EXPECT_EQ(log.count("Progress could not be saved: the save file is in use by another program"), 1);

    EXPECT_EQ(exitCode, 1);
    const nlohmann::json summary = nlohmann::json::parse(printed);
    EXPECT_EQ(summary["saveError"], "the save file is in use by another program");
    EXPECT_EQ(summary["levelState"], "Running");
    EXPECT_EQ(store.balance(Tessaro::GameStoreAssets::COIN_CURRENCY_ID), coinsBefore);
    EXPECT_FALSE(store.findLevel("Level_0_0")->isCompleted());

    auto* finisher = runtime.engine.findObjectOfType<Tessaro::Game::LevelFinisher>();
    ASSERT_NE(finisher, nullptr);
    ASSERT_NE(finisher->saveMessage.get(), nullptr) << "the finish piece has its message";
    EXPECT_EQ(finisher->saveMessage.get()->getText(),
              "Progress could not be saved:\nthe save file is in use by another program.\n"
              "Step onto the goal again to retry.");

    runtime.engine.runFrame(1.0f / 60.0f);
    finisher->finishLevel(true); // the character steps onto the goal again
    EXPECT_EQ(store.findLevel("Level_0_0")->state(), Store::LevelState::Completed);
    EXPECT_EQ(finisher->saveMessage.get()->getText(), "");
    EXPECT_EQ(Tessaro::Game::GameController::getInstance().getSaveError(), "");
}

} // namespace
