/*
 * Plays shipped levels from start to finish and follows the player between them and the world map.
 * Moves go in through playMoves, while buttons and map platforms are tapped through the pointer at
 * screen points worked out from the live scene. Each test has its own runtime and save folder, so
 * progress made in one level carries into the next but not into another test.
 */
#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "elements/CoinLevelPlatform.h"
#include "flow/GameController.h"
#include "platform/input/PointerInput.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Screen.h"
#include "platform/ui/Canvas.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// The shipped levels and the world map together, as a player goes from one to the other.
class ShippedLevelsTest : public ::testing::Test {
protected:
    // Declared before runtime, which takes its path: the folder exists first and is removed only
    // after the runtime is gone.
    TestSupport::TempDir data{"shipped-levels"};
    Tessaro::App::Runtime runtime{{TESSARO_SHIPPED_CONTENT_DIR, data.path(), false}};
    Engine& engine = runtime.engine;

    std::string activeScene() { return engine.scenes().activeScene()->name(); }
    // Gives the first match, or null when no platform carries the id, so callers check before use.
    template <class T>
    T* platformOf(const std::string& id) {
        for (T* platform : engine.findObjectsOfType<T>()) {
            if (platform->getLevelID() == id) {
                return platform;
            }
        }
        return nullptr;
    }
    void clickOn(glm::vec3 world) {
        // Depends on the main camera of the scene now active, so the point must be worked out
        // after the scene change.
        const glm::vec3 s = Camera::main()->worldToScreenPoint(world);
        auto* pointer = engine.findSystem<PointerInput>();
        pointer->press(0, {s.x, s.y});
        pointer->release(0, {s.x, s.y});
        engine.runFrames(10, 1.0f / 60.0f);
    }
};

TEST_F(ShippedLevelsTest, TheFinishsDialogLeadsToTheMapWhichShowsTheRecordAndOpensTheNextLevel) {
    Screen::setSize({640, 360});
    ASSERT_EQ(Tessaro::App::startScene(engine, "Level_0_0"), 0);
    // The way past the bonus coin.
    const auto moves = Tessaro::App::playMoves(engine, {"+Z", "+X"}, 1.0f / 60.0f);
    auto& controller = Tessaro::Game::GameController::getInstance();
    ASSERT_EQ(controller.getCurrentLevel()->state(), Store::LevelState::Completed);
    ASSERT_TRUE(Tessaro::App::levelEndDialogShown()) << "the run stops once the dialog shows";
    // Two seconds of play, enough to show that nothing moves on without a tap.
    engine.runFrames(120, 1.0f / 60.0f);
    EXPECT_EQ(activeScene(), "Level_0_0") << "the dialog waits for the player";
    SceneObject* map = nullptr;
    for (Transform* at : engine.findObjectsOfType<Transform>()) {
        if (at->sceneObject().name() == "Ended Map Button") {
            map = &at->sceneObject();
        }
    }
    ASSERT_NE(map, nullptr);
    const glm::vec2 tap = Canvas::screenRectOf(*map).center();
    auto* pointer = engine.findSystem<PointerInput>();
    pointer->press(0, tap);
    pointer->release(0, tap);
    engine.runFrames(10, 1.0f / 60.0f);
    ASSERT_EQ(activeScene(), "World_0");

    using Tessaro::Game::CoinLevelPlatform;
    // Coin platforms are found by the id of a score, not by the level's name.
    auto* record = platformOf<CoinLevelPlatform>("Level_0_0_level_coin_score_ID");
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->coins[0]->activeSelf()) << "one coin of Level_0_0";
    EXPECT_FALSE(record->coins[1]->activeSelf());

    Tessaro::Game::LevelPlatform* next = nullptr;
    for (auto* platform : engine.findObjectsOfType<Tessaro::Game::LevelPlatform>()) {
        // A search for the base type can also return coin platforms, so those are ruled out here.
        if (platform->getLevelID() == "Level_0_1" && !dynamic_cast<CoinLevelPlatform*>(platform)) {
            next = platform;
        }
    }
    ASSERT_NE(next, nullptr);
    clickOn(next->transform().position());
    ASSERT_EQ(activeScene(), "Level_0_1");
    EXPECT_EQ(controller.getCurrentLevel()->state(), Store::LevelState::Running);
}

// Off the solution's way in Level_0_1: a chest that pays three coins, one a second, where the
// character stands after running into it.
TEST_F(ShippedLevelsTest, TheChestOfLevel_0_1PaysThreeCoinsToTheOneWhoOpensIt) {
    // The saves start empty and a locked level doesn't start, so Level_0_0 is played first.
    ASSERT_EQ(Tessaro::App::startScene(engine, "Level_0_0"), 0);
    Tessaro::App::playMoves(engine, {"+X", "+Z"}, 1.0f / 60.0f);
    engine.runFrames(120, 1.0f / 60.0f);
    ASSERT_EQ(Tessaro::App::startScene(engine, "Level_0_1"), 0);
    const auto moves = Tessaro::App::playMoves(engine, {"+X"}, 1.0f / 60.0f);
    auto* level = Tessaro::Game::GameController::getInstance().getCurrentLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->state(), Store::LevelState::Running);
    // No frames are run after playMoves, so all three coins must be in by the time it returns. The
    // level is still running, and the count is read from the temporary score.
    const Store::Score* coins = runtime.saves->progress().findScore("Level_0_1_level_coin_score_ID");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->tempScore(), 3.0);
}

} // namespace
