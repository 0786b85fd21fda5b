#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "app/SolverNode.h"
#include "app/SolverState.h"
#include "flow/GameController.h"
#include "flow/GameStoreAssets.h"
#include "library/CollectionExtension.h"
#include "library/tools/CommonTools.h"
#include "platform/FileText.h"
#include "platform/input/PointerInput.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Screen.h"
#include "platform/store/LevelState.h"
#include "player/PlayerController.h"
#include "player/input/GlobalInputTrigger.h"
#include "support/TempDir.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace Platform;
using Tessaro::App::UndoMove;
using Tessaro::Game::GameController;

namespace {

constexpr float Frame = 1.0f / 60.0f;

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The moves of a shipped level's stored solution.
std::vector<std::string> storedSolution(const std::string& level) {
    return Tessaro::App::parseMoves(Tessaro::App::readMovesFile(std::filesystem::path(TESSARO_SHIPPED_CONTENT_DIR) /
                                                                "solutions" / (level + ".moves")));
}

// A level played from fresh saves on the seed a run starts with, every level open.
class LevelPlay {
public:
    explicit LevelPlay(const std::string& level) {
        Varnel::Tools::CommonTools::reseed(1);
        Varnel::CollectionExtension::reseed(1);
        runtime.saves->progress().openEveryGateForSession();
        started = Tessaro::App::startScene(engine, level) == 0;
    }

    // Gives the move as a run does, and waits until the next one could be given.
    bool move(const std::string& move) {
        Tessaro::App::waitForCharacter(engine, Frame);
        const bool moved = Tessaro::App::playMove(engine, move, Frame);
        Tessaro::App::waitForCharacter(engine, Frame);
        return moved;
    }
    std::string key() {
        Tessaro::App::SolverState state(engine);
        state.update();
        return state.key();
    }
    std::uint64_t framesSinceLoad() { return GameController::getInstance().getLevelHistory().framesRun(); }
    Store::LevelState levelState() { return GameController::getInstance().getCurrentLevel()->state(); }

    TestSupport::TempDir data{"undo"};
    Tessaro::App::Runtime runtime{{TESSARO_SHIPPED_CONTENT_DIR, data.path(), false}};
    Engine& engine = runtime.engine;
    bool started = false;
};

// What the level is at the moment each move of a solution would be given, played straight.
struct Moment {
    std::string key;
    std::uint64_t frames;
};
std::vector<Moment> straightMoments(const std::string& level, const std::vector<std::string>& moves) {
    LevelPlay play(level);
    EXPECT_TRUE(play.started);
    std::vector<Moment> moments;
    Tessaro::App::waitForCharacter(play.engine, Frame);
    for (const std::string& move : moves) {
        moments.push_back({play.key(), play.framesSinceLoad()});
        play.move(move);
    }
    return moments;
}

// Undo after each drag of a solution brings back exactly the level of one move fewer (every
// collider box, score, balance and piece state, at the same frame of the level), and the move given
// again carries on as before, to the finish. At the start there is nothing to undo.
TEST(UndoTest, UndoAfterEachMoveOfASolutionReturnsToTheLevelBeforeIt) {
    for (const char* level : {"Level_0_3", "Level_0_5"}) {
        SCOPED_TRACE(level);
        const std::vector<std::string> moves = storedSolution(level);
        const std::vector<Moment> straight = straightMoments(level, moves);
        LevelPlay play(level);
        ASSERT_TRUE(play.started);
        Tessaro::App::waitForCharacter(play.engine, Frame);
        EXPECT_FALSE(play.move(UndoMove)) << "nothing to undo at the start";
        EXPECT_EQ(play.framesSinceLoad(), straight[0].frames);
        EXPECT_EQ(play.key(), straight[0].key);
        for (std::size_t i = 0; i < moves.size(); ++i) {
            SCOPED_TRACE("move " + std::to_string(i) + " " + moves[i]);
            play.move(moves[i]);
            if (play.levelState() != Store::LevelState::Running) {
                ASSERT_EQ(i + 1, moves.size()) << "only the last move ends the level";
                EXPECT_FALSE(play.move(UndoMove)) << "an ended level is not undone";
                break;
            }
            if (Tessaro::App::waitSeconds(moves[i])) {
                continue; // a wait is no drag to take back
            }
            EXPECT_TRUE(play.move(UndoMove));
            EXPECT_EQ(play.framesSinceLoad(), straight[i].frames);
            EXPECT_EQ(play.key(), straight[i].key) << Tessaro::App::solverKeyChanges(straight[i].key, play.key());
            play.move(moves[i]);
        }
        EXPECT_EQ(play.levelState(), Store::LevelState::Completed);
    }
}

// Every row of every table, in order. A row written and taken back again leaves the file's pages laid
// out otherwise, with the same rows: the saves are what the rows say.
std::string databaseRows(const std::filesystem::path& file) {
    SQLite::Database database(file.string(), SQLite::OPEN_READONLY);
    std::vector<std::string> tables;
    SQLite::Statement names(database, "SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name");
    std::string rows;
    while (names.executeStep()) {
        tables.push_back(names.getColumn(0).getString());
        rows += names.getColumn(1).getString() + "\n";
    }
    for (const std::string& table : tables) {
        SQLite::Statement select(database, "SELECT * FROM \"" + table + "\" ORDER BY 1");
        while (select.executeStep()) {
            rows += table;
            for (int column = 0; column < select.getColumnCount(); ++column) {
                rows += " " + select.getColumn(column).getString();
            }
            rows += "\n";
        }
    }
    return rows;
}

// What `play --headless` says and leaves in the saves folder.
struct Played {
    nlohmann::json summary;
    std::map<std::string, std::string> saves;
};
Played runHeadless(const std::string& level, const std::vector<std::string>& moves) {
    Played played;
    TestSupport::TempDir data("undo-headless");
    {
        Varnel::Tools::CommonTools::reseed(1);
        Varnel::CollectionExtension::reseed(1);
        Tessaro::App::Runtime runtime({TESSARO_SHIPPED_CONTENT_DIR, data.path(), false});
        runtime.saves->progress().openEveryGateForSession();
        Tessaro::App::HeadlessOptions options;
        options.scene = level;
        options.moves = moves;
        options.printSummary = true;
        testing::internal::CaptureStdout();
        EXPECT_EQ(Tessaro::App::runHeadless(runtime, options), 0);
        played.summary = nlohmann::json::parse(testing::internal::GetCapturedStdout());
    }
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
        const std::string name = entry.path().filename().string();
        played.saves[name] = entry.path().extension() == ".db" ? databaseRows(entry.path()) : readAll(entry.path());
    }
    return played;
}

// Which files differ, and where first, rather than the files' bytes.
std::string saveDifferences(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
    std::string differences;
    for (const auto& [name, bytes] : a) {
        const auto other = b.find(name);
        if (other == b.end()) {
            differences += name + " only after the undo\n";
        } else if (other->second != bytes) {
            const auto first = std::mismatch(bytes.begin(), bytes.end(), other->second.begin(), other->second.end());
            differences += name + " differs from byte " + std::to_string(first.first - bytes.begin()) + " (" +
                           std::to_string(bytes.size()) + " and " + std::to_string(other->second.size()) + " bytes)\n";
        }
    }
    for (const auto& [name, bytes] : b) {
        if (!a.count(name)) {
            differences += name + " only after the shorter moves\n";
        }
    }
    return differences;
}

// Undo from the command line ends where the shorter moves end, and the saves folder holds the same
// files with the same rows: an undo costs nothing and saves nothing of its own. Once the level has
// ended it changes nothing.
TEST(UndoTest, HeadlessUndoEndsAsTheShorterMovesWithTheSameSaves) {
    struct Case {
        const char* level;
        std::vector<std::string> moves;
        std::vector<std::string> shorter;
    };
    const std::vector<std::string> level3 = storedSolution("Level_0_3");
    const std::vector<std::string> level5 = storedSolution("Level_0_5");
    std::vector<std::string> level3Ended = level3;
    level3Ended.push_back(UndoMove);
    const Case cases[] = {
        {"Level_0_3", {"+Z", "+X", "+Z", UndoMove}, {"+Z", "+X"}},
        {"Level_0_3", {"+Z", "+X", "+Z", UndoMove, UndoMove, UndoMove}, {}},
        {"Level_0_3", level3Ended, level3},
        {"Level_0_5", {"+X", "+Z", "-X", "+Z", "+X", "W2", "+Z", UndoMove}, {"+X", "+Z", "-X", "+Z", "+X", "W2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " " + Tessaro::App::movesText(c.moves));
        const Played undone = runHeadless(c.level, c.moves);
        const Played shorter = runHeadless(c.level, c.shorter);
        for (const char* field : {"levelState", "levelCoins", "levelMagicCubes", "balances", "playerPosition"}) {
            EXPECT_EQ(undone.summary[field], shorter.summary[field]) << field;
        }
        EXPECT_EQ(saveDifferences(undone.saves, shorter.saves), "");
    }
}

// A pause stops a run where the character is: the replay pauses and resumes at the same frames,
// so the undo of a later drag finds the character where the pause left it.
TEST(UndoTest, APauseDuringARunIsPlayedAgain) {
    LevelPlay play("Level_0_3");
    ASSERT_TRUE(play.started);
    GameController& controller = GameController::getInstance();
    Tessaro::App::waitForCharacter(play.engine, Frame);
    ASSERT_TRUE(Tessaro::App::playMove(play.engine, "+Z", Frame));
    play.engine.runFrames(6, Frame);
    controller.pauseCurrentLevel();
    play.engine.runFrames(30, Frame);
    controller.resumeCurrentLevel();
    Tessaro::App::waitForCharacter(play.engine, Frame);
    const Moment before{play.key(), play.framesSinceLoad()};

    ASSERT_TRUE(play.move("+X"));
    ASSERT_TRUE(play.move(UndoMove));
    EXPECT_EQ(play.framesSinceLoad(), before.frames);
    EXPECT_EQ(play.key(), before.key) << Tessaro::App::solverKeyChanges(before.key, play.key());
}

// Screen drags reach the character inside a frame, at its pointer stage; the replay gives them
// there, so a level played with the pointer undoes as exactly as one played headless.
TEST(UndoTest, DragsOfTheScreenPointerArePlayedAgainInsideTheirFrames) {
    Screen::setSize({640, 360});
    LevelPlay play("Level_0_3");
    ASSERT_TRUE(play.started);
    auto* pointer = play.engine.findSystem<PointerInput>();
    auto drag = [&](glm::vec3 direction) {
        Tessaro::App::waitForCharacter(play.engine, Frame);
        const glm::vec3 at = GameController::getInstance().getPlayer()->transform().position();
        auto screen = [](glm::vec3 world) {
            const glm::vec3 s =
                Camera::main()->worldToScreenPoint({world.x, Tessaro::Input::GlobalInputTrigger::Y_POSITION, world.z});
            return glm::vec2(s.x, s.y);
        };
        pointer->press(0, screen(at));
        play.engine.runFrame(Frame);
        pointer->move(0, screen(at + direction * 2.0f));
        play.engine.runFrame(Frame);
        pointer->release(0, screen(at + direction * 2.0f));
        Tessaro::App::waitForCharacter(play.engine, Frame);
    };
    drag({0, 0, 1});
    const Moment afterFirst{play.key(), play.framesSinceLoad()};
    const auto& inputs = GameController::getInstance().getLevelHistory().inputs();
    ASSERT_FALSE(inputs.empty());
    EXPECT_TRUE(inputs.front().inFrame);
    drag({1, 0, 0});
    ASSERT_NE(play.key(), afterFirst.key) << "the second drag moved the character";

    ASSERT_TRUE(play.move(UndoMove));
    // The replay ends before the frame of the second drag: one frame after its press.
    EXPECT_EQ(play.framesSinceLoad(), afterFirst.frames + 1);
    EXPECT_EQ(play.key(), afterFirst.key) << Tessaro::App::solverKeyChanges(afterFirst.key, play.key());
}

// A revive is paid for once: a replay from the start would die again where the character died, so
// after a revive there is nothing to undo until the level starts over.
TEST(UndoTest, AfterARevivePlayGoesOnWithNothingToUndo) {
    LevelPlay play("Level_0_3");
    ASSERT_TRUE(play.started);
    GameController& controller = GameController::getInstance();
    ASSERT_TRUE(play.move("+Z"));
    controller.finishCurrentLevel(false); // as a death ends it
    ASSERT_EQ(play.levelState(), Store::LevelState::Ended);
    EXPECT_FALSE(play.move(UndoMove));
    play.runtime.saves->progress().give(Tessaro::GameStoreAssets::REVIVE_ID, 1);
    controller.revivePlayer();
    ASSERT_EQ(play.levelState(), Store::LevelState::Running);
    Tessaro::App::waitForCharacter(play.engine, Frame);
    ASSERT_TRUE(play.move("+X"));
    const std::string key = play.key();
    EXPECT_FALSE(controller.canUndoLastMove());
    EXPECT_FALSE(play.move(UndoMove));
    EXPECT_EQ(play.key(), key);

    controller.reloadCurrentLevelScene();
    play.engine.runFrames(3, Frame);
    ASSERT_TRUE(play.move("+Z"));
    EXPECT_TRUE(controller.canUndoLastMove()) << "a restart begins a new history";
}

} // namespace
