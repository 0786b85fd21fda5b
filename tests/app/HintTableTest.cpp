/*
 * Has the solver write hint tables for small levels in a temporary content folder, then asks those
 * tables for the next move from various states. makeTable must run before ask, and the scene file
 * must stay unchanged in between, because a table belongs to the content it was made from. Both
 * work on the same content folder but on separate saves. One test follows a hint into the HUD, and
 * the last checks hashing and the table's JSON without running the game.
 */
#include "app/HintTable.h"
#include "SolverLevels.h"
#include "app/HeadlessRun.h"
#include "app/HintCommand.h"
#include "app/Runtime.h"
#include "app/Solver.h"
#include "flow/GameController.h"
#include "flow/GameStoreAssets.h"
#include "library/CollectionExtension.h"
#include "library/tools/CommonTools.h"
#include "platform/Errors.h"
#include "support/TempDir.h"
#include "ui/menu/LevelHintPresenter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace {

using SolverLevels::TimedGate;
// +Z then +X reaches the goal; +X drops into a pit for good.
const char* const Pit = SolverLevels::DeadEnd;

// The shipped pieces, the levels above under level names, and their tables made by the solver.
class HintTableTest : public ::testing::Test {
protected:
    TestSupport::TempDir content{"hint-content"};
    TestSupport::TempDir solveSaves{"hint-solve-saves"};

    void SetUp() override {
        // Comes first, because the scene files below are written into the scenes folder this sets
        // up.
        SolverLevels::linkShippedContent(content.path());
        std::filesystem::create_directories(content.path() / "hints");
        writeScene("Level_0_0", Pit);
        writeScene("Level_0_1", TimedGate);
    }
    void writeScene(const std::string& name, const char* text) {
        std::ofstream(content.path() / "scenes" / (name + ".scene.json")) << text;
    }
    Tessaro::App::SolveResult makeTable(const std::string& scene) {
        Tessaro::App::SolveOptions options{
            {content.path(), scene, true, 1, 1.0f / 60.0f}, solveSaves.path(), 20, 2, {}, true};
        // The table goes under the same content root that ask() gives its runtime, at the path
        // derived from the scene's name.
        options.hintsOut = content.path() / Tessaro::App::hintTablePath(scene);
        return Tessaro::App::solve(options);
    }
    // Asked as `tessaro hint` asks, in this process, on saves of its own (or those given).
    nlohmann::json ask(const std::string& scene, const std::vector<std::string>& moves,
                       const std::filesystem::path& saves = {}) {
        // The state reached has to match one the solver stored, so both random generators start
        // from a fixed seed on every call.
        Varnel::Tools::CommonTools::reseed(1);
        Varnel::CollectionExtension::reseed(1);
        // Declared before the runtime so that it is removed only after the runtime has closed its
        // saves.
        TestSupport::TempDir own("hint-saves");
        Tessaro::App::Runtime runtime({content.path(), saves.empty() ? own.path() : saves, false});
        // New saves have no level won, so without this a later level such as Level_0_1 could be
        // shut.
        runtime.saves->progress().openEveryGateForSession();
        return Tessaro::App::askHint(runtime, {scene, moves});
    }
};

TEST_F(HintTableTest, LeadsFromEveryStateAlongAShortestWayAndKnowsTheDeadEnds) {
    const Tessaro::App::SolveResult result = makeTable("Level_0_0");
    ASSERT_TRUE(result.solved);
    ASSERT_FALSE(result.hintsWritten.empty());

    const nlohmann::json start = ask("Level_0_0", {});
    EXPECT_EQ(start["hint"], "+Z");
    // The distance counts the moves left: 2 here, 1 after +Z, and the level is completed after +X.
    EXPECT_EQ(start["distance"], 2);
    EXPECT_TRUE(start["found"]);
    const nlohmann::json next = ask("Level_0_0", {"+Z"});
    EXPECT_EQ(next["hint"], "+X");
    EXPECT_EQ(next["distance"], 1);
    EXPECT_EQ(ask("Level_0_0", {"+Z", "+X"})["levelState"], "Completed");

    const nlohmann::json pit = ask("Level_0_0", {"+X"});
    // A dead end is a state the table holds but has no move for, unlike a state it does not know,
    // where found is false.
    EXPECT_TRUE(pit["found"]);
    EXPECT_TRUE(pit["deadEnd"]);
    EXPECT_TRUE(pit["hint"].is_null());

    std::ifstream file(result.hintsWritten);
    const Tessaro::App::HintTable table =
        Tessaro::App::HintTable::fromJson(nlohmann::json::parse(file), result.hintsWritten);
    // The solver and the asking run must derive the same key for the untouched level, or no lookup
    // would succeed.
    EXPECT_EQ(table.start, start["state"].get<std::string>());
    EXPECT_EQ(table.length, 2);
    // The start, the far side and the pit, some of them also at moments when the level is not yet
    // at rest (the menus fading in, the character still falling).
    EXPECT_GE(table.states.size(), 3u);
}

TEST_F(HintTableTest, TimedLevelsTellTheTimersPhaseAndSayWhenTheyDoNotKnowIt) {
    ASSERT_TRUE(makeTable("Level_0_1").solved);
    // At the start the gate is still shut: waiting is the way.
    const nlohmann::json start = ask("Level_0_1", {});
    ASSERT_TRUE(start["found"]);
    EXPECT_EQ(start["hint"].get<std::string>().front(), 'W');
    std::vector<std::string> moves;
    // Follows the hints one by one, replaying the whole list with one more move each time. The
    // limit of five moves stops the loop if the hints never reach the goal.
    for (nlohmann::json hint = start; hint["levelState"] == "Running" && moves.size() < 5;
         hint = ask("Level_0_1", moves)) {
        ASSERT_TRUE(hint["found"]) << "after " << moves.size() << " moves";
        moves.push_back(hint["hint"]);
    }
    // Each hint has to bring the goal one move closer, so the number of moves followed equals the
    // distance given at the start.
    EXPECT_EQ(static_cast<int>(moves.size()), start["distance"].get<int>());
    EXPECT_EQ(moves.back(), "+X");

    // A wait the search never tried leaves the timer in a phase the table does not hold: not found,
    // and no dead end either.
    const nlohmann::json between = ask("Level_0_1", {"W0.1"});
    EXPECT_FALSE(between["found"]);
    EXPECT_FALSE(between["deadEnd"]);
    EXPECT_TRUE(between["hint"].is_null());
}

TEST_F(HintTableTest, CoinsOfEarlierLevelsInTheWalletReadAsTheSameState) {
    ASSERT_TRUE(makeTable("Level_0_0").solved);
    const nlohmann::json fresh = ask("Level_0_0", {});
    TestSupport::TempDir saves("hint-wallet");
    {
        Tessaro::App::Runtime earlier({content.path(), saves.path(), false});
        ASSERT_EQ(Tessaro::App::startScene(earlier.engine, "Level_0_0"), 0);
        earlier.saves->progress().give(Tessaro::GameStoreAssets::COIN_CURRENCY_ID, 40);
    }
    const nlohmann::json rich = ask("Level_0_0", {}, saves.path());
    // If the wallet were part of the key, a player arriving with 40 coins would match none of the
    // states solved on fresh saves.
    EXPECT_EQ(rich["state"], fresh["state"]);
    EXPECT_EQ(rich["hint"], "+Z");
}

TEST_F(HintTableTest, AStaleTableIsRefusedLoudly) {
    ASSERT_TRUE(makeTable("Level_0_0").solved);
    // The same level with one more coin: the table no longer knows it.
    std::string changed = Pit;
    // Replacing zero characters inserts the coin ahead of the goal; the trailing comma in the new
    // text keeps the JSON list valid.
    changed.replace(changed.find("{\"id\": \"goal\""), 0,
                    R"({"id": "coin", "template": "Pieces/Coin", "position": [0, 0.5, 2]}, )");
    writeScene("Level_0_0", changed.c_str());
    try {
        ask("Level_0_0", {});
        // Reached only if ask() returns normally, so a table that quietly answers for the changed
        // level fails the test.
        FAIL() << "a stale table answered";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("stale"), std::string::npos) << error.what();
    }
}

TEST_F(HintTableTest, TheHudPointsAlongTheDragAndOffersARestartInADeadEnd) {
    ASSERT_TRUE(makeTable("Level_0_0").solved);
    TestSupport::TempDir saves("hint-hud");
    Tessaro::App::Runtime runtime({content.path(), saves.path(), false});
    runtime.saves->progress().openEveryGateForSession();
    ASSERT_EQ(Tessaro::App::startScene(runtime.engine, "Level_0_0"), 0);
    Tessaro::App::waitForCharacter(runtime.engine, 1.0f / 60.0f);
    // One more frame after the character comes to rest, so that the HUD can notice and offer its
    // button.
    runtime.engine.runFrames(1);
    auto* hud = runtime.engine.findObjectOfType<Tessaro::UI::LevelHintPresenter>();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->hintButton->activeSelf()) << "offered while the character stands ready";

    hud->showHint();
    ASSERT_EQ(hud->shownHint().move, "+Z");
    const Platform::SceneObject& arrow = *hud->arrow;
    ASSERT_TRUE(arrow.activeSelf());
    // The arrow's own +X axis is the way it points, so turning (1, 0, 0) by its rotation gives the
    // direction shown. For +Z that is close to (0, 0, 1).
    const glm::vec3 along = arrow.transform().rotation() * glm::vec3(1, 0, 0);
    EXPECT_NEAR(along.z, 1.0f, 1e-4f) << "the arrow points along +Z";
    const glm::vec3 player = Tessaro::Game::GameController::getInstance().getPlayer()->transform().position();
    EXPECT_NEAR(arrow.transform().position().x, player.x, 1e-4f);
    EXPECT_GT(arrow.transform().position().z, player.z + 0.5f) << "beside the character, the way it is to run";
    EXPECT_LT(arrow.transform().position().y, player.y) << "on the ground";
    // 185 frames, a little over three seconds at sixty a second.
    runtime.engine.runFrames(3 * 60 + 5);
    EXPECT_FALSE(arrow.activeSelf()) << "gone after about three seconds";

    // Into the pit: no way on, and the panel with its restart.
    Tessaro::App::playMove(runtime.engine, "+X", 1.0f / 60.0f);
    // Must be checked before the wait below, while the move just played is still in progress.
    EXPECT_FALSE(hud->hintButton->activeSelf()) << "not offered while the character runs";
    Tessaro::App::waitForCharacter(runtime.engine, 1.0f / 60.0f);
    hud->showHint();
    EXPECT_EQ(hud->shownHint().kind, Tessaro::Game::Hint::Kind::DeadEnd);
    EXPECT_TRUE(hud->deadEndPanel->activeSelf());
    EXPECT_FALSE(arrow.activeSelf());
}

TEST(HintTableFile, HashesAreFnv1aAndBadTablesNameWhatIsWrong) {
    EXPECT_EQ(Tessaro::App::fnv1a64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(Tessaro::App::fnv1a64("a"), 0xaf63dc4c8601ec8cull);
    // The key is the same 64-bit value written as lowercase hexadecimal with no prefix.
    EXPECT_EQ(Tessaro::App::hintKeyHash("a"), "af63dc4c8601ec8c");

    Tessaro::App::HintTable table;
    table.scene = "Level_0_0";
    table.content = "0123";
    table.start = "aa";
    table.length = 2;
    // The entry "cc" has neither a distance nor a move, the form of a dead end, and must come
    // through the round trip without gaining one.
    table.states = {{"aa", {2, "+Z"}}, {"bb", {1, "+X"}}, {"cc", {std::nullopt, ""}}};
    const Tessaro::App::HintTable read =
        Tessaro::App::HintTable::fromJson(nlohmann::json::parse(table.toText()), "t.json");
    EXPECT_EQ(read.toJson(), table.toJson());
    ASSERT_NE(read.states.find("cc"), read.states.end());
    EXPECT_FALSE(read.states.at("cc").distance);

    // In turn: no start, a start that is not among the states, a distance without a move, a move
    // at distance 0, and a negative length. The last also has a start missing from its states, yet
    // the error must name the length, so that is checked first.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"scene": "L", "content": "0", "length": 1, "states": {"aa": [1, "+X"]}})", "/start"},
        {R"({"scene": "L", "content": "0", "start": "bb", "length": 1, "states": {"aa": [1, "+X"]}})", "/start"},
        {R"({"scene": "L", "content": "0", "start": "aa", "length": 1, "states": {"aa": [1, null]}})", "/states/aa"},
        {R"({"scene": "L", "content": "0", "start": "aa", "length": 1, "states": {"aa": [0, "+X"]}})", "/states/aa"},
        {R"({"scene": "L", "content": "0", "start": "aa", "length": -1, "states": {}})", "/length"},
    };
    for (const auto& [text, pointer] : bad) {
        try {
            Tessaro::App::HintTable::fromJson(nlohmann::json::parse(text), "t.json");
            ADD_FAILURE() << text;
        } catch (const Platform::FormatException& error) {
            // The message has to carry the file's name followed by the JSON pointer of the faulty
            // part, for example "t.json: /states/aa".
            EXPECT_NE(std::string(error.what()).find(std::string("t.json: ") + pointer), std::string::npos)
                << error.what();
        }
    }
}

} // namespace
