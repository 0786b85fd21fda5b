#include "elements/ShippedLevelFixture.h"

#include "flow/GameModel.h"
#include "flow/scene/LevelMoveCounter.h"
#include "platform/ui/Text.h"
#include "scripting/presence/Fadeable.h"
#include "ui/menu/LevelEndedDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

using Platform::SceneObject;
using Tessaro::GameModel;
using Tessaro::Game::GameController;
using Tessaro::Game::LevelMoveCounter;
namespace S = Platform::Store;

// Two rows of floor inside walls, with the finish on the first: from the spawn a run along +X
// passes the finish, +Z and -Z go between the rows, and -X is refused at once (a wall beside the
// spawn). The level's par is 3.
const char* const Corridor = R"({"format": 2, "objects": [
    {"id": "level", "template": "Level/LevelBase",
     "overrides": {"moves": {"components": {"LevelMoveCounter": {"par": 3}}}}},
    {"id": "goal", "template": "Pieces/Finish", "position": [3, 0.5, 0]}],
  "grids": [{"id": "floor", "origin": [0, -0.5, 0], "palette": {"#": "Blocks/Floor"},
             "layers": [["#####", "#####"]]},
            {"id": "walls", "origin": [-1, 0.5, -1], "palette": {"W": "Blocks/Wall"},
             "layers": [["WWWWWWW", "W.....W", "W.....W", "WWWWWWW"]]}]})";

class LevelParTest : public TestSupport::ShippedLevelTest {
protected:
    LevelParTest() : ShippedLevelTest(Corridor) {}

    S::Level& level() { return *saves.progress().findLevel("Level_0_0"); }
    S::Score& parMark() { return *saves.progress().findScore(GameModel::createLevelParScoreID(0, 0)); }
    LevelMoveCounter& counter() {
        LevelMoveCounter* found = LevelMoveCounter::current();
        if (!found) {
            throw std::runtime_error("the level has no move counter");
        }
        return *found;
    }
    std::string movesShown() {
        for (Platform::Transform* at : engine.findObjectsOfType<Platform::Transform>(true)) {
            if (at->sceneObject().name() == "Run Moves") {
                const SceneObject& line = at->sceneObject();
                return line.activeInHierarchy() ? line.getComponent<Platform::Text>()->getText() : "(hidden)";
            }
        }
        throw std::runtime_error("the dialog has no moves line");
    }

    // A drag as the pointer gives it (a press of its own), then play until the character may run again.
    void drag(glm::vec3 direction) {
        Platform::PointerEventData data;
        data.pressTime = engine.time().unscaledTime();
        data.pointerPressRaycast.worldPosition = {0, -5, 0};
        data.pointerCurrentRaycast.worldPosition = glm::vec3(0, -5, 0) + direction * 2.0f;
        player()->onDrag(data);
        frame();
        for (int i = 0; i < 300 && !player()->canStartRun() && level().isUnderWay(); ++i) {
            frame();
        }
    }
    void play(const std::vector<glm::vec3>& drags) {
        for (const glm::vec3& d : drags) {
            drag(d);
        }
        frames(90); // the dialog's delay and fade
    }
    void replay() {
        const Platform::Ref<SceneObject> before(player()->sceneObject());
        GameController::getInstance().reloadCurrentLevelScene();
        for (int i = 0; i < 30 && (!before.isDestroyed() || !player() || !player()->canStartRun()); ++i) {
            frame();
        }
        ASSERT_NE(player(), nullptr);
        ASSERT_EQ(counter().movesUsed(), 0) << "a new scene counts from nothing";
    }
};

const glm::vec3 PlusX{1, 0, 0}, MinusX{-1, 0, 0}, PlusZ{0, 0, 1}, MinusZ{0, 0, -1};

// Only drags that set the character running count: one into the wall beside it, or one while it
// runs, is no move; nor is one after the finish, while the character still goes a moment.
TEST_F(LevelParTest, OnlyDragsThatStartARunWhileTheLevelIsUnderWayCount) {
    drag(MinusX);
    EXPECT_EQ(counter().movesUsed(), 0) << "refused by the wall";
    drag(PlusZ);
    EXPECT_EQ(counter().movesUsed(), 1);

    Platform::PointerEventData data;
    data.pointerCurrentRaycast.worldPosition = {0, 0, -2};
    player()->onDrag(data);
    frame();
    data.pressTime = engine.time().unscaledTime();
    player()->onDrag(data); // a second press while the first run goes
    EXPECT_EQ(counter().movesUsed(), 2);
    EXPECT_TRUE(player()->isWalking());
    for (int i = 0; i < 300 && !player()->canStartRun(); ++i) {
        frame();
    }
    EXPECT_EQ(counter().movesUsed(), 2);

    drag(PlusX);
    ASSERT_EQ(level().state(), S::LevelState::Completed);
    EXPECT_EQ(counter().movesUsed(), 3);
    drag(MinusX);
    EXPECT_EQ(counter().movesUsed(), 3) << "a run after the finish is no move of the level";
}

// Over par, then exactly in par, then over par again, each from a fresh load of the level: the
// mark comes with the completion in par and a worse completion later leaves it.
TEST_F(LevelParTest, ACompletionInParSetsTheMarkWhichAWorseOneLaterKeeps) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> drags;
        const char* shown;
        bool marked;
    };
    const Case cases[] = {
        {"over par", {PlusZ, MinusZ, PlusZ, MinusZ, PlusX}, "Moves 5 / par 3", false},
        {"in par at the par itself", {MinusX, PlusZ, MinusZ, PlusX}, "Moves 3 / par 3   In par!", true},
        {"over par after", {PlusZ, MinusZ, PlusZ, MinusZ, PlusX}, "Moves 5 / par 3", true},
        {"under par", {PlusX}, "Moves 1 / par 3   In par!", true},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) {
            ASSERT_NO_FATAL_FAILURE(replay());
        }
        first = false;
        play(c.drags);
        ASSERT_EQ(level().state(), S::LevelState::Completed);
        EXPECT_EQ(movesShown(), c.shown);
        EXPECT_EQ(GameModel::wasCompletedInPar(level()), c.marked);
        EXPECT_EQ(parMark().tempScore(), 0) << "settled by the completion";
    }
}

TEST_F(LevelParTest, AFailedLevelShowsNoMovesAndLeavesNoMark) {
    drag(PlusZ);
    GameController::getInstance().finishCurrentLevel(false);
    frames(90);
    ASSERT_EQ(level().state(), S::LevelState::Ended);
    EXPECT_EQ(movesShown(), "(hidden)");
    EXPECT_FALSE(GameModel::wasCompletedInPar(level()));

    // A revive plays on from where the last run began, with the moves used so far.
    GameController::getInstance().revivePlayer();
    frames(5);
    drag(PlusX);
    ASSERT_EQ(level().state(), S::LevelState::Completed);
    frames(90);
    EXPECT_EQ(movesShown(), "Moves 2 / par 3   In par!");
    EXPECT_TRUE(GameModel::wasCompletedInPar(level()));
}

TEST_F(LevelParTest, ANegativeParIsRefusedWhereTheSceneWritesIt) {
    const std::filesystem::path file = data.path() / "Bad.scene.json";
    std::ofstream(file) << R"({"format": 2, "objects": [{"id": "moves", "components": [
        {"type": "LevelMoveCounter", "par": -2}]}]})";
    try {
        loader->validate(file, engine);
        FAIL() << "accepted";
    } catch (const Platform::Serialization::SceneFileError& error) {
        EXPECT_EQ(error.what(),
                  file.string() + ": /objects/0/components/0/par: a par is a number of moves, never below 0 (got -2)");
    }
}

TEST(LevelEndedDialogMoves, TheLineNamesTheParOnlyWhereTheLevelHasOne) {
    using Tessaro::UI::LevelEndedDialog;
    EXPECT_EQ(LevelEndedDialog::movesLine(7, 6), "Moves 7 / par 6");
    EXPECT_EQ(LevelEndedDialog::movesLine(6, 6), "Moves 6 / par 6   In par!");
    EXPECT_EQ(LevelEndedDialog::movesLine(4, 0), "Moves 4");
}

} // namespace
