#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "flow/GameController.h"
#include "flow/scene/LevelMoveCounter.h"
#include "support/TempDir.h"
#include "ui/menu/LevelPlatformCard.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float Frame = 1.0f / 60.0f;

// Each run of the game on one data folder, as separate starts of the program would be: the saves
// are opened afresh and nothing of the run before is left in memory.
class LevelParProgressTest : public ::testing::Test {
protected:
    TestSupport::TempDir data{"level-par"};

    std::unique_ptr<Tessaro::App::Runtime> start() {
        return std::make_unique<Tessaro::App::Runtime>(
            Tessaro::App::RuntimeOptions{TESSARO_SHIPPED_CONTENT_DIR, data.path(), false});
    }
    // Plays Level_0_0 in a run of its own and answers whether it was completed within its par.
    bool completeLevel_0_0(const std::vector<std::string>& moves) {
        auto runtime = start();
        EXPECT_EQ(Tessaro::App::startScene(runtime->engine, "Level_0_0"), 0);
        Tessaro::App::playMoves(runtime->engine, moves, Frame);
        const Platform::Store::Level* level = Tessaro::Game::GameController::getInstance().getCurrentLevel();
        EXPECT_TRUE(level && level->state() == Platform::Store::LevelState::Completed);
        const Tessaro::Game::LevelMoveCounter* counter = Tessaro::Game::LevelMoveCounter::current();
        return counter && counter->isInPar();
    }
    // The par marks the map shows, by level.
    std::map<std::string, bool> parMarksOnTheMap() {
        auto runtime = start();
        EXPECT_EQ(Tessaro::App::startScene(runtime->engine, "World_0"), 0);
        runtime->engine.runFrames(2, Frame);
        std::map<std::string, bool> marks;
        for (const auto* card : runtime->engine.findObjectsOfType<Tessaro::UI::LevelPlatformCard>()) {
            if (const Platform::SceneObject* mark = card->parMark.get()) {
                marks[card->levelID] = mark->activeSelf();
            }
        }
        return marks;
    }
};

TEST_F(LevelParProgressTest, TheParMarkOnTheMapOutlastsRestartsAndAWorseCompletion) {
    EXPECT_FALSE(completeLevel_0_0({"+Z", "-Z", "+X", "+Z"})) << "four moves over a par of two";
    EXPECT_FALSE(parMarksOnTheMap().at("Level_0_0"));

    EXPECT_TRUE(completeLevel_0_0({"+X", "+Z"}));
    auto marks = parMarksOnTheMap();
    EXPECT_TRUE(marks.at("Level_0_0"));
    EXPECT_FALSE(marks.at("Level_0_1")) << "not played";

    EXPECT_FALSE(completeLevel_0_0({"+Z", "-Z", "+X", "+Z"}));
    EXPECT_TRUE(parMarksOnTheMap().at("Level_0_0")) << "kept through a worse completion and a restart";
}

} // namespace
