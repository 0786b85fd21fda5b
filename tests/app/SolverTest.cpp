#include "app/Solver.h"
#include "SolverLevels.h"
#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "app/SolverNode.h"
#include "flow/GameController.h"
#include "library/CollectionExtension.h"
#include "library/tools/CommonTools.h"
#include "platform/store/LevelState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace {

using Tessaro::App::NodeReport;

using SolverLevels::DeadEnd;
using SolverLevels::TimedGate;

// A closed 3 x 3 room; the goal is on the other side of its wall.
const char* const Sealed = R"({
  "format": 2,
  "objects": [
    {"id": "level", "template": "Level/LevelBase"},
    {"id": "coin", "template": "Pieces/Coin", "position": [1, 0.5, 2]},
    {"id": "goal", "template": "Pieces/Finish", "position": [4, 0.5, 1]}
  ],
  "grids": [
    {"id": "floor", "origin": [0, -0.5, 0], "palette": {"#": "Blocks/Floor"}, "layers": [["#####", "#####", "#####"]]},
    {"id": "walls", "origin": [-1, 0.5, -1], "palette": {"W": "Blocks/Wall"}, "layers": [[
      "WWWWWWW",
      "W...W.W",
      "W...W.W",
      "W...W.W",
      "WWWWWWW"
    ]]}
  ]
})";

// A chest right along +X that drops a coin for each of its eight draws that comes out under one
// half, at the character, one a second: what the character ends up with depends on the shared
// random generator.
const char* const Chest = R"({
  "format": 2,
  "objects": [
    {"id": "level", "template": "Level/LevelBase"},
    {"id": "chest", "template": "Pieces/Chest", "position": [2, 0.35, 0], "rotation": [0, 90, 0],
     "overrides": {"chest": {"components": {"Chest": {"items": [
       {"probaility": 0.5, "lootTemplate": "Pieces/Coin"}, {"probaility": 0.5, "lootTemplate": "Pieces/Coin"},
       {"probaility": 0.5, "lootTemplate": "Pieces/Coin"}, {"probaility": 0.5, "lootTemplate": "Pieces/Coin"},
       {"probaility": 0.5, "lootTemplate": "Pieces/Coin"}, {"probaility": 0.5, "lootTemplate": "Pieces/Coin"},
       {"probaility": 0.5, "lootTemplate": "Pieces/Coin"}, {"probaility": 0.5, "lootTemplate": "Pieces/Coin"}]}}}}},
    {"id": "goal", "template": "Pieces/Finish", "position": [0, 0.5, 2]}
  ],
  "grids": [
    {"id": "floor", "origin": [0, -0.5, 0], "palette": {"#": "Blocks/Floor"}, "layers": [["###", "###", "###"]]},
    {"id": "walls", "origin": [-1, 0.5, -1], "palette": {"W": "Blocks/Wall"}, "layers": [[
      "WWWWW", "W...W", "W...W", "W...W", "WWWWW"]]}
  ]
})";

// A content folder of the shipped pieces and the levels above (under level names, so that the game
// plays them as levels), and saves of the test's own.
class SolverTest : public ::testing::Test {
protected:
    TestSupport::TempDir content{"solver-content"};
    TestSupport::TempDir data{"solver-saves"};

    void SetUp() override {
        SolverLevels::linkShippedContent(content.path());
        writeScene("Level_0_0", DeadEnd);
        writeScene("Level_0_1", Sealed);
        writeScene("Level_0_2", TimedGate);
        writeScene("Level_0_3", Chest);
    }
    void writeScene(const std::string& name, const char* text) {
        std::ofstream(content.path() / "scenes" / (name + ".scene.json")) << text;
    }
    Tessaro::App::SolverSetup setup(const std::string& scene) { return {content.path(), scene, true, 1, 1.0f / 60.0f}; }
    Tessaro::App::SolveResult solve(const std::string& scene, int jobs = 1, int maxMoves = 20) {
        return Tessaro::App::solve({setup(scene), data.path(), maxMoves, jobs, {}, false});
    }
    // The moves as `play --headless` plays them, in this process: the level's state at the end and
    // whether every move started.
    std::pair<std::string, bool> play(const std::string& scene, const std::vector<std::string>& moves) {
        Varnel::Tools::CommonTools::reseed(1);
        Varnel::CollectionExtension::reseed(1);
        TestSupport::TempDir saves("solver-replay");
        Tessaro::App::Runtime runtime({content.path(), saves.path(), false});
        runtime.saves->progress().openEveryGateForSession();
        EXPECT_EQ(Tessaro::App::startScene(runtime.engine, scene), 0);
        const nlohmann::json played = Tessaro::App::playMoves(runtime.engine, moves, 1.0f / 60.0f);
        bool allStarted = true;
        for (const auto& move : played) {
            allStarted = allStarted && move["started"].get<bool>();
        }
        const auto* level = Tessaro::Game::GameController::getInstance().getCurrentLevel();
        return {level ? std::string(Platform::Store::levelStateName(level->state())) : "None", allStarted};
    }
    NodeReport node(const std::string& scene, const std::vector<std::string>& moves) {
        TestSupport::TempDir saves("solver-node");
        return Tessaro::App::playNode(setup(scene), saves.path(), moves);
    }
};

TEST_F(SolverTest, FindsTheShortestWayPastADeadEndTheSameWithSeveralProcesses) {
    for (int jobs : {1, 3}) {
        const Tessaro::App::SolveResult result = solve("Level_0_0", jobs);
        ASSERT_TRUE(result.solved) << jobs << " processes";
        EXPECT_EQ(result.solution, (std::vector<std::string>{"+Z", "+X"})) << jobs << " processes";
        // The start, the pit (tried first, and given up) and the room's far side.
        EXPECT_EQ(result.states, 3u) << jobs << " processes";
    }
    EXPECT_EQ(node("Level_0_0", {"+X"}).outcome, NodeReport::Outcome::Open) << "the pit is a state, not an end";
    EXPECT_FALSE(solve("Level_0_0", 1, 1).solved) << "no solution of one move";
}

TEST_F(SolverTest, SearchesOnFromWhereGivenMovesLead) {
    Tessaro::App::SolveOptions options{setup("Level_0_0"), data.path(), 20, 1, {"+Z"}, false};
    Tessaro::App::SolveResult result = Tessaro::App::solve(options);
    ASSERT_TRUE(result.solved);
    EXPECT_EQ(result.solution, (std::vector<std::string>{"+X"})) << "what follows the moves given";
    EXPECT_EQ(result.toJson(options)["after"], "+Z");

    // The pit is a dead end: from there nothing completes the level, and the search says so.
    options.after = {"+X"};
    result = Tessaro::App::solve(options);
    EXPECT_FALSE(result.solved);
    EXPECT_TRUE(result.everyStateTried);
    EXPECT_EQ(result.toJson(options)["everyStateTried"], true);

    // Searched through, the shortest solution is still found, and the dead ends are the places the
    // character can reach in the pit.
    options.after = {};
    options.findDeadEnds = true;
    result = Tessaro::App::solve(options);
    EXPECT_EQ(result.solution, (std::vector<std::string>{"+Z", "+X"}));
    ASSERT_EQ(result.toJson(options)["deadEnds"], (nlohmann::json{{"count", 6}, {"nearest", "+X"}}));
    for (const std::vector<std::string>& deadEnd : result.deadEnds) {
        EXPECT_EQ(deadEnd.front(), "+X") << "only the pit is a dead end";
    }
    options.maxMoves = 1;
    EXPECT_EQ(Tessaro::App::solve(options).toJson(options)["deadEnds"], nullptr) << "not every state was tried";
    options.maxMoves = 20;

    options.after = {"+Z", "+Z"};
    try {
        Tessaro::App::solve(options);
        FAIL() << "a refused move was searched on from";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("after \"+Z +Z\""), std::string::npos) << error.what();
    }
}

TEST_F(SolverTest, ALevelThatCannotBeSolvedHasEveryPlaceTriedOnce) {
    const Tessaro::App::SolveResult result = solve("Level_0_1");
    EXPECT_FALSE(result.solved);
    EXPECT_TRUE(result.everyStateTried);
    // However many ways lead to a place, it is one state. Without the coin the character stands on
    // each axis at its start, flush at one wall or flush at the other: nine places. A run along the
    // coin's row (z = 2) takes it and ends flush at a side, so with the coin it is in a corner: four.
    EXPECT_EQ(result.states, 13u);
    EXPECT_EQ(result.toJson({setup("Level_0_1"), data.path(), 20, 1, {}, false})["solution"], nullptr);
}

TEST_F(SolverTest, WaitsForATimedGate) {
    const Tessaro::App::SolveResult result = solve("Level_0_2");
    ASSERT_TRUE(result.solved);
    EXPECT_EQ(result.solution, (std::vector<std::string>{"W1", "+X"}));
    // The start, W0.25 and W0.5 (the gate still shut, going at different moments) and W1 (gone); W2
    // finds the gate gone just as W1 does, and is not tried again.
    EXPECT_EQ(result.states, 4u);
    EXPECT_TRUE(node("Level_0_2", {}).changesWhenIdle);
    EXPECT_FALSE(node("Level_0_2", {"W1"}).changesWhenIdle);
    EXPECT_EQ(node("Level_0_2", {"+X"}).outcome, NodeReport::Outcome::Refused) << "the gate is still there";
}

TEST_F(SolverTest, SolutionsReplayHeadlessToTheSameEnd) {
    for (const std::string scene : {"Level_0_0", "Level_0_2"}) {
        const Tessaro::App::SolveResult result = solve(scene);
        ASSERT_TRUE(result.solved) << scene;
        EXPECT_EQ(play(scene, result.solution), (std::pair<std::string, bool>{"Completed", true})) << scene;
        std::vector<std::string> shorter = result.solution;
        shorter.pop_back();
        EXPECT_EQ(play(scene, shorter).first, "Running") << scene;
        EXPECT_EQ(node(scene, result.solution).outcome, NodeReport::Outcome::Solved) << scene;
    }
}

TEST_F(SolverTest, StatesThatDifferOnlyInWhatDoesNotMatterAtRestAreOne) {
    // The far corner with the coin just taken (its animation and sparkle still playing, the
    // character facing +X) and with the coin taken long before (facing +X again after a way back).
    const NodeReport justTaken = node("Level_0_1", {"+Z", "+X"});
    const NodeReport takenBefore = node("Level_0_1", {"+Z", "+X", "-X", "+X"});
    ASSERT_EQ(justTaken.outcome, NodeReport::Outcome::Open);
    EXPECT_EQ(justTaken.key, takenBefore.key);
    EXPECT_EQ(justTaken.idleChanges, takenBefore.idleChanges);
    EXPECT_FALSE(justTaken.changesWhenIdle) << "a coin's looks are no reason to wait";
    EXPECT_NE(justTaken.key.find("score coins 1"), std::string::npos) << justTaken.key;

    // The same corner the other way round, without the coin, facing +Z: another state.
    const NodeReport withoutCoin = node("Level_0_1", {"+X", "+Z"});
    EXPECT_NE(withoutCoin.key, justTaken.key);
    EXPECT_NE(withoutCoin.key.find("score coins 0"), std::string::npos) << withoutCoin.key;
}

TEST_F(SolverTest, EveryRunDrawsFromTheSharedRandomGeneratorAsPlayDoes) {
    const NodeReport fresh = node("Level_0_3", {"+X"});
    ASSERT_EQ(fresh.outcome, NodeReport::Outcome::Open);
    EXPECT_NE(fresh.key.find("chest Chest @200,35,0 open"), std::string::npos) << fresh.key;
    EXPECT_NE(fresh.idleChanges.find(":+score coins 1"), std::string::npos) << "coins drop and are taken";
    // A process whose generator has been drawn from plays the run as a fresh one does.
    Varnel::Tools::CommonTools::reseed(77);
    Varnel::Tools::CommonTools::random().nextFloat();
    const NodeReport drawn = node("Level_0_3", {"+X"});
    EXPECT_EQ(drawn.key, fresh.key);
    EXPECT_EQ(drawn.idleChanges, fresh.idleChanges);

    Varnel::Tools::CommonTools::reseed(77);
    const Tessaro::App::SolveResult once = solve("Level_0_3", 2);
    Varnel::Tools::CommonTools::random().nextFloat();
    const Tessaro::App::SolveResult again = solve("Level_0_3", 1);
    EXPECT_EQ(once.solution, (std::vector<std::string>{"+Z"}));
    EXPECT_EQ(again.solution, once.solution);
    EXPECT_EQ(again.states, once.states);
}

TEST_F(SolverTest, ALevelThatDoesNotStartIsNoSearch) {
    Tessaro::App::SolveOptions locked{setup("Level_0_1"), data.path(), 20, 1, {}, false};
    locked.setup.openEveryLevel = false;
    try {
        Tessaro::App::solve(locked);
        FAIL() << "a locked level was solved";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("does not start in these saves"), std::string::npos) << error.what();
    }
    EXPECT_THROW(Tessaro::App::solve({setup("Empty"), data.path(), 20, 1, {}, false}), std::runtime_error)
        << "no level";
    EXPECT_THROW(Tessaro::App::solve({setup("Level_0_99"), data.path(), 20, 1, {}, false}), std::runtime_error)
        << "no scene";
}

} // namespace
