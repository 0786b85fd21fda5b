/*
 * Plays levels against a fresh save directory and checks how a level's state in the progress store
 * decides what a play pays and whether the level loads from the map or a window. Each test gets
 * its own runtime, so nothing earned or unlocked in one carries into the next. The tests start a
 * scene, move the character or finish the level through the game controller, run frames by hand,
 * then read scores, balances and states straight from the store. Level ids count from 0 while the
 * messages count from 1, so "Level_0_1" is "Level 2" in the text.
 */
#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "app/WindowedRun.h"
#include "elements/Chest.h"
#include "elements/Coin.h"
#include "elements/LevelPlatform.h"
#include "flow/GameController.h"
#include "platform/input/PointerInput.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Screen.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Platform;
using Tessaro::Game::GameController;

namespace {

// One step of game time: 60 frames are one second, and the 360 frames given to the chest are six.
constexpr float Frame = 1.0f / 60.0f;

// A corridor along +X: the finish at x = 3 and a coin at x = 5, which a character sent running
// from the origin meets after the finish, before it freezes and before the map loads.
constexpr const char* FinishThenCoin = R"({"format": 2, "objects": [
    {"id": "level", "template": "Level/LevelBase"},
    {"id": "goal", "template": "Pieces/Finish", "position": [3, 0.5, 0]},
    {"id": "late", "template": "Pieces/Coin", "position": [5, 0.5, 0]}],
  "grids": [
    {"id": "floor", "origin": [0, -0.5, 0], "palette": {"#": "Blocks/Floor"}, "layers": [["########"]]},
    {"id": "walls", "origin": [-1, 0.5, -1], "palette": {"W": "Blocks/Wall"},
     "layers": [["WWWWWWWWWW", "W........W", "WWWWWWWWWW"]]}]})";

// The shipped content on fresh saves, as a player meets it.
class LevelGatesTest : public ::testing::Test {
protected:
    // The order of these three members matters: the runtime is built from the directory's path and
    // the engine reference is bound to the runtime. Destruction runs backwards, so the runtime is
    // gone before its save directory.
    TestSupport::TempDir data{"level-gates"};
    Tessaro::App::Runtime runtime{{TESSARO_SHIPPED_CONTENT_DIR, data.path(), false}};
    Engine& engine = runtime.engine;

    Store::ProgressStore& store() { return runtime.saves->progress(); }
    // The lookup result is dereferenced unchecked, so the number must belong to a level the store
    // knows; level(1) reads "Level_0_1".
    Store::Level& level(int l) { return *store().findLevel("Level_0_" + std::to_string(l)); }
    Store::Score& coinScore(int l) {
        return *store().findScore("Level_0_" + std::to_string(l) + "_level_coin_score_ID");
    }
    int coins() { return store().balance("coins_currency_id"); }
    std::string activeScene() { return engine.scenes().activeScene()->name(); }

    // What a player's drag does, whatever the level's state (moves of a headless run wait for a
    // running level).
    void drag(glm::vec3 direction) {
        // Calls the controller's drag handler directly, without pointer input. Press and current
        // point share the height -5 and differ by two units along the direction, so {1, 0, 0}
        // drags from (0, -5, 0) to (2, -5, 0). A missing player ends only this helper, and the
        // calling test runs on.
        auto* player = engine.findObjectOfType<Tessaro::Game::Player::PlayerController>();
        ASSERT_NE(player, nullptr);
        PointerEventData data;
        data.pointerPressRaycast.worldPosition = {0, -5, 0};
        data.pointerCurrentRaycast.worldPosition = glm::vec3(0, -5, 0) + direction * 2.0f;
        player->onDrag(data);
    }
    // Projects the world point through the main camera, so a scene with a camera must be loaded.
    // Press and release share one point, with no drag between them, and the ten frames give the
    // click time to take effect.
    void clickOn(glm::vec3 world) {
        const glm::vec3 s = Camera::main()->worldToScreenPoint(world);
        auto* pointer = engine.findSystem<PointerInput>();
        pointer->press(0, {s.x, s.y});
        pointer->release(0, {s.x, s.y});
        engine.runFrames(10, Frame);
    }
    Tessaro::Game::LevelPlatform* platformOf(const std::string& levelID) {
        for (auto* platform : engine.findObjectsOfType<Tessaro::Game::LevelPlatform>()) {
            if (platform->getLevelID() == levelID) {
                return platform;
            }
        }
        // Callers must check for null, which means no platform in the loaded scene carries this
        // id.
        return nullptr;
    }
};

TEST_F(LevelGatesTest, ACoinMetAfterTheFinishIsPaidNeitherThenNorWithTheNextPlay) {
    // Registers the corridor under the id of a real level, so that level's state and coin score in
    // the store apply to it.
    engine.scenes().registerScene("Level_0_0", [this](Scene& scene) {
        runtime.loader.buildScene(Serialization::Json::parse(FinishThenCoin), "Level_0_0", scene);
    });
    ASSERT_EQ(Tessaro::App::startScene(engine, "Level_0_0"), 0);
    int picked = 0;
    // Counts pickups, so that the zero scores below cannot pass merely because the coin was never
    // reached.
    Platform::Connection counting =
        engine.findObjectOfType<Tessaro::Game::Coin>()->OnCollected().addListener([&] { ++picked; });
    Tessaro::App::playMoves(engine, {"+X"}, Frame);
    ASSERT_EQ(level(0).state(), Store::LevelState::Completed);
    engine.runFrames(60, Frame);
    // Still being in the level shows that the second of running was not cut short by the map
    // loading.
    ASSERT_EQ(activeScene(), "Level_0_0");
    ASSERT_EQ(picked, 1) << "the character ran on into the coin";
    EXPECT_EQ(coinScore(0).tempScore(), 0);
    EXPECT_EQ(coins(), 0);

    // The replay that collects nothing.
    ASSERT_EQ(Tessaro::App::startScene(engine, "Level_0_0"), 0);
    // Finishes at once, with no move made, so a coin score above zero could only be left over from
    // the first play.
    GameController::getInstance().finishCurrentLevel(true);
    EXPECT_EQ(coinScore(0).latestScore(), 0.0);
    EXPECT_EQ(coins(), 0);
}

// Reached another way than its platform (a headless --scene, a scene's own loader): it stays Idle, its
// chest still opens, and nothing it pays is kept for the level's real completion later.
TEST_F(LevelGatesTest, ALockedLevelPlayedAnywayLeavesNothingForItsCompletion) {
    ASSERT_EQ(Tessaro::App::startScene(engine, "Level_0_1"), 0);
    ASSERT_EQ(level(1).state(), Store::LevelState::Idle);
    engine.runFrames(30, Frame);
    // The level is Idle, not Running, so a headless move would wait; the direct drag moves the
    // character anyway.
    drag({1, 0, 0});
    engine.runFrames(360, Frame);
    // The opened chest gives the zero score after it its meaning: there was something to pay.
    ASSERT_TRUE(engine.findObjectOfType<Tessaro::Game::Chest>()->Open());
    EXPECT_EQ(coinScore(1).tempScore(), 0);

    // Completing Level_0_0 opens Level_0_1, whose real play then collects nothing.
    ASSERT_EQ(Tessaro::App::startScene(engine, "Level_0_0"), 0);
    GameController::getInstance().finishCurrentLevel(true);
    ASSERT_EQ(level(0).state(), Store::LevelState::Completed);
    ASSERT_EQ(Tessaro::App::startScene(engine, "Level_0_1"), 0);
    // Unlike the first visit, the level now counts as a real play, so its completion would bring
    // out any coins kept from the Idle one.
    ASSERT_EQ(level(1).state(), Store::LevelState::Running);
    GameController::getInstance().finishCurrentLevel(true);
    EXPECT_EQ(coinScore(1).latestScore(), 0.0);
    EXPECT_EQ(coins(), 0);
}

TEST_F(LevelGatesTest, TheMapSaysWhyALockedPlatformDoesNotLoadItsLevel) {
    Screen::setSize({640, 360});
    ASSERT_EQ(Tessaro::App::startScene(engine, "World_0"), 0);
    Text* message = nullptr;
    // The message starts inactive, so the search has to include inactive objects, which is what
    // the true argument is for.
    for (Text* text : engine.findObjectsOfType<Text>(true)) {
        if (text->sceneObject().name() == "Locked Level Message") {
            message = text;
        }
    }
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->sceneObject().activeSelf());
    auto* locked = platformOf("Level_0_1");
    ASSERT_NE(locked, nullptr);
    ASSERT_EQ(locked->lockedMessage.get(), message) << "every platform of the map shows its reason there";

    engine.runFrame(Frame); // the map's pieces start listening
    clickOn(locked->transform().position());
    // A click on an open platform would lead away from the map; here the scene must be unchanged
    // after the click's ten frames.
    ASSERT_EQ(activeScene(), "World_0");
    EXPECT_TRUE(message->sceneObject().activeSelf());
    EXPECT_EQ(message->getText(), "Level 2 is locked: complete Level 1 first");
}

TEST_F(LevelGatesTest, AWindowStartsALockedLevelOnItsMapUnlessEveryLevelIsOpen) {
    TestSupport::LogCapture log;
    EXPECT_EQ(Tessaro::App::playableScene("Level_0_0"), "Level_0_0");
    EXPECT_EQ(Tessaro::App::playableScene("World_0"), "World_0");
    EXPECT_EQ(Tessaro::App::playableScene("Empty"), "Empty");
    // Scenes that may be played come back unchanged and without a log line, which also makes the
    // exact counts below belong to the locked level alone.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(Tessaro::App::playableScene("Level_0_2"), "World_0");
    EXPECT_EQ(log.count("Level 3 is locked: complete Level 2 first"), 1);
    EXPECT_EQ(log.lines().size(), 1u);

    // The same store now lets through the level it has just turned away, with no level completed
    // in between.
    store().openEveryGateForSession();
    EXPECT_EQ(Tessaro::App::playableScene("Level_0_2"), "Level_0_2");
    ASSERT_EQ(Tessaro::App::startScene(engine, "Level_0_2"), 0);
    EXPECT_EQ(level(2).state(), Store::LevelState::Running);
}

} // namespace
