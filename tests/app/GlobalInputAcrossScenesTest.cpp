/*
 * Moves between the map and levels inside one engine and checks what outlives a load: a single
 * global input trigger that still drives the current player, and no character from the scene left
 * behind. The tests start a scene, switch with loadScene, then count triggers and players. The
 * engine has to stay the same throughout, since survival across its loads is what is measured.
 */
#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "flow/GameController.h"
#include "platform/input/PointerInput.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Screen.h"
#include "player/PlayerController.h"
#include "player/input/GlobalInputTrigger.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Platform;
using Tessaro::Input::GlobalInputTrigger;

namespace {

// The map and every level place a global input trigger of their own; the one adopted first lives
// on across loads.
class GlobalInputAcrossScenesTest : public ::testing::Test {
protected:
    TestSupport::TempDir data{"global-input"};
    Tessaro::App::Runtime runtime{{TESSARO_SHIPPED_CONTENT_DIR, data.path(), false}};
    Engine& engine = runtime.engine;

    void loadScene(const std::string& name) {
        engine.scenes().loadScene(name);
        // Half a second of frames, so the load is done and the new scene has settled before
        // anything is counted.
        engine.runFrames(30, 1.0f / 60.0f);
        ASSERT_EQ(engine.scenes().activeScene()->name(), name);
    }
    std::size_t liveTriggers() { return engine.findObjectsOfType<GlobalInputTrigger>(true).size(); }
    glm::vec2 screenOver(glm::vec3 world) {
        // The height is swapped for the trigger's own, so the projected point lies over the wanted
        // x and z at the height where the trigger sits. Projecting the player's height could hit
        // the trigger somewhere else.
        const glm::vec3 s = Camera::main()->worldToScreenPoint({world.x, GlobalInputTrigger::Y_POSITION, world.z});
        return {s.x, s.y};
    }
};

TEST_F(GlobalInputAcrossScenesTest, FromTheMapToALevelOneTriggerTakesTheDragsToThePlayer) {
    Screen::setSize({640, 360});
    ASSERT_EQ(Tessaro::App::startScene(engine, "World_0"), 0);
    engine.runFrames(30, 1.0f / 60.0f);
    ASSERT_EQ(liveTriggers(), 1u);
    loadScene("Level_0_0");
    EXPECT_EQ(liveTriggers(), 1u) << "the level's own trigger gives way to the adopted one";
    // The count alone would not show that the singleton points at the survivor, so the two are
    // compared by address.
    EXPECT_EQ(&GlobalInputTrigger::Instance(), engine.findObjectOfType<GlobalInputTrigger>(true));

    SceneObject* object = Tessaro::Game::GameController::getInstance().getPlayer();
    ASSERT_NE(object, nullptr);
    auto* player = object->getComponent<Tessaro::Game::Player::PlayerController>();
    // A precondition of the drag: a player not yet ready to run would make a failure below say
    // nothing about input.
    ASSERT_TRUE(player->canStartRun());
    // A copy, so the end of the drag stays two units along +Z from the start even once the player
    // moves.
    const glm::vec3 at = player->transform().position();
    auto* pointer = engine.findSystem<PointerInput>();
    pointer->press(0, screenOver(at));
    engine.runFrame(1.0f / 60.0f);
    pointer->move(0, screenOver(at + glm::vec3(0, 0, 2)));
    engine.runFrame(1.0f / 60.0f);
    pointer->release(0, screenOver(at + glm::vec3(0, 0, 2)));
    // No frame runs after the release, so the run must already be under way by this point.
    EXPECT_TRUE(player->isWalking()) << "a screen drag reaches the player";
}

// A singleton adopted from a level keeps itself across loads, never the level it was placed in.
TEST_F(GlobalInputAcrossScenesTest, StartingInALevelAndGoingToTheMapLeavesNothingOfTheLevel) {
    Screen::setSize({640, 360});
    ASSERT_EQ(Tessaro::App::startScene(engine, "Level_0_0"), 0);
    engine.runFrames(30, 1.0f / 60.0f);
    // Establishes that the level had a character at all, without which finding none on the map
    // would prove nothing.
    ASSERT_EQ(engine.findObjectsOfType<Tessaro::Game::Player::PlayerController>(true).size(), 1u);
    loadScene("World_0");
    EXPECT_TRUE(engine.findObjectsOfType<Tessaro::Game::Player::PlayerController>(true).empty())
        << "the character went with its level";
    EXPECT_EQ(liveTriggers(), 1u);
    // A second level brings its own player and trigger, so the player count returns to one while
    // the trigger count must not grow.
    loadScene("Level_0_1");
    EXPECT_EQ(engine.findObjectsOfType<Tessaro::Game::Player::PlayerController>(true).size(), 1u);
    EXPECT_EQ(liveTriggers(), 1u);
}

} // namespace
