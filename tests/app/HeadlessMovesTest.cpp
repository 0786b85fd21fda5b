#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "flow/GameController.h"
#include "platform/store/Level.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform;

namespace {

// The first level as one row of floor from x = 0 (holes where the row has dots) and a wall block at
// x = 10; the level base's kill volume under it can be switched off.
std::string rowLevel(const std::string& row, bool killVolume) {
    return R"({
  "format": 2,
  "objects": [
    {"id": "level", "template": "Level/LevelBase", "overrides": {"killVolume": {"active": )" +
           std::string(killVolume ? "true" : "false") + R"(}}},
    {"id": "goal", "template": "Pieces/Finish", "position": [0, 0.5, 4]}
  ],
  "grids": [
    {"id": "floor", "origin": [0, -0.5, 0], "palette": {"#": "Blocks/Floor"}, "layers": [[")" +
           row + R"("]]},
    {"id": "wall", "origin": [10, 0.5, 0], "palette": {"W": "Blocks/Wall"}, "layers": [["W"]]}
  ]
})";
}

struct LevelRun {
    nlohmann::json moves;
    Store::LevelState state;
};

// Plays the moves in the level from fresh saves.
LevelRun play(const std::string& level, const std::vector<std::string>& moves) {
    TestSupport::TempDir data("row-level");
    Tessaro::App::Runtime runtime({TESSARO_SHIPPED_CONTENT_DIR, data.path(), false});
    const Serialization::Json document = Serialization::Json::parse(level);
    runtime.engine.scenes().registerScene(
        "Level_0_0", [&](Scene& scene) { runtime.loader.buildScene(document, "Level_0_0.scene.json", scene); });
    EXPECT_EQ(Tessaro::App::startScene(runtime.engine, "Level_0_0"), 0);
    LevelRun run;
    run.moves = Tessaro::App::playMoves(runtime.engine, moves, 1.0f / 60.0f);
    Store::Level* played = Tessaro::Game::GameController::getInstance().getCurrentLevel();
    EXPECT_NE(played, nullptr);
    run.state = played ? played->state() : Store::LevelState::Idle;
    return run;
}

// Without the kill volume a run along -X leaves the floor and the character falls for good, still
// running, so the next drag finds a run that never ends.
TEST(HeadlessMovesTest, ADragGivenDuringARunThatNeverEndsDidNotStartOne) {
    const LevelRun run = play(rowLevel("#####", false), {"-X", "-X"});
    ASSERT_EQ(run.moves.size(), 2u);
    EXPECT_TRUE(run.moves[0]["started"]);
    EXPECT_FALSE(run.moves[1]["started"]) << "the first run was still under way";
    EXPECT_EQ(run.state, Store::LevelState::Running) << "the level went on all the while";
}

// A run over a hole of one or two cells drops into it and into the kill volume: the level fails.
// Over the seams of whole floor the same run ends at the wall and the level goes on.
TEST(HeadlessMovesTest, ARunOverAHoleFailsTheLevelAndOneOverSeamsDoesNot) {
    struct Case {
        const char* row;
        Store::LevelState state;
    };
    const Case cases[] = {{"##########", Store::LevelState::Running},
                          {"#####.####", Store::LevelState::Ended},
                          {"####..####", Store::LevelState::Ended}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const LevelRun run = play(rowLevel(c.row, true), {"+X"});
        ASSERT_EQ(run.moves.size(), 1u);
        EXPECT_TRUE(run.moves[0]["started"]);
        EXPECT_EQ(run.state, c.state);
    }
}

} // namespace

// In the menus a wait lets its time pass (starting nothing), so a run there shows the track the
// scene's music switched to; the same wait ends at once in a level that has ended.
TEST(HeadlessMovesTest, AWaitInTheMenusLetsTheirTimePassAndTheirMusicStart) {
    const std::pair<const char*, const char*> scenes[] = {{"Boot", "menu_theme"}, {"World_0", "world_theme"}};
    for (const auto& [scene, track] : scenes) {
        TestSupport::TempDir data("menu-wait");
        Tessaro::App::Runtime runtime({TESSARO_SHIPPED_CONTENT_DIR, data.path(), false});
        ASSERT_EQ(Tessaro::App::startScene(runtime.engine, scene), 0);
        const std::uint64_t before = runtime.engine.time().frameCount();
        const nlohmann::json moves = Tessaro::App::playMoves(runtime.engine, {"W1"}, 1.0f / 60.0f);
        EXPECT_FALSE(moves[0]["started"]) << scene;
        EXPECT_EQ(runtime.engine.time().frameCount() - before, 60u) << scene;
        EXPECT_EQ(Tessaro::App::musicPlaying(), track) << scene;
    }
}
