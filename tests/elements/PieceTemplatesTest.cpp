/*
 * Checks the shipped coin, magic cube and button templates as they behave in a running level. Each
 * test puts the character onto a piece with standAt() and reads what followed: the piece's own
 * state, the level's temporary score, the effect objects at the scene's root and the clips that
 * were started. Physics has to step before a piece notices the character, so standAt() runs a few
 * frames itself.
 */
#include "elements/ShippedLevelFixture.h"

#include "elements/ActionButton.h"
#include "elements/Coin.h"
#include "elements/MagicCube.h"
#include "flow/GameController.h"
#include "flow/GameModel.h"
#include "platform/animation/Animator.h"
#include "platform/physics/RigidBody.h"
#include "player/PlayerController.h"
#include "player/move/RigidbodyMoveController.h"

#include <string>
#include <vector>

using namespace Platform;
using Tessaro::GameModel;
using Tessaro::Game::GameController;

namespace {

// A small level of the shipped pieces: the character spawns at the origin, a coin two ahead, a
// magic cube two to the right and a button two to the left that switches a lamp.
constexpr const char* Level = R"({"format": 2, "objects": [
    {"id": "spawn", "position": [0, 0.5, 0],
     "components": [{"type": "PlayerSpawner", "spawnOnStart": true, "characterTemplates": ["Characters/Pelko"]}]},
    {"id": "coin", "template": "Pieces/Coin", "position": [0, 0.5, 2]},
    {"id": "cube", "template": "Pieces/MagicCube", "position": [2, 0.5, 0]},
    {"id": "button", "template": "Pieces/ActionButton", "position": [-2, 0, 0], "overrides": {"button": {"components": {
      "ActionButton": {"onPressed": [{"target": "lamp", "method": "setActive", "arg": true}],
                       "onUnpressed": [{"target": "lamp", "method": "setActive", "arg": false}]}}}}},
    {"id": "lamp", "name": "Lamp", "active": false}],
  "grids": [{"id": "floor", "origin": [-2, -0.5, -2], "palette": {"#": "Blocks/Floor"},
             "layers": [["#####", "#####", "#####", "#####", "#####"]]}]})";

class PieceTemplatesTest : public TestSupport::ShippedLevelTest {
protected:
    PieceTemplatesTest() : ShippedLevelTest(Level) {}

    // Puts the character's feet on the floor there and lets physics report what it overlaps.
    void standAt(glm::vec3 feet) {
        // The body's position lies half a unit above the feet, hence the offset. The character is
        // placed there directly and does not touch what lies between.
        player()->moveController->Rigidbody()->setPosition(feet + glm::vec3(0, 0.5f, 0));
        frames(3, 0.02f);
    }
    // Reads the score not yet made permanent. The id must belong to a score the store knows, as
    // the result of the lookup is used without a check.
    double tempScore(const std::string& id) { return saves.progress().findScore(id)->tempScore(); }
};

// The mesh that flies up is a separate root object, so the coin can hide its own mesh at once
// while its object stays active.
TEST_F(PieceTemplatesTest, TheCoinCountsOnceHidesItsMeshAndSendsACopyUpIntoASparkle) {
    auto* coin = engine.findObjectOfType<Tessaro::Game::Coin>();
    ASSERT_NE(coin, nullptr);
    standAt({0, 0, 2});
    EXPECT_TRUE(coin->Collected());
    EXPECT_EQ(tempScore(GameModel::createLevelCoinScoreID(0, 0)), 1.0) << "both colliders entered, one count";
    EXPECT_TRUE(coin->sceneObject().activeSelf());
    EXPECT_FALSE(coin->sceneObject().child(0).activeSelf()) << "its mesh is hidden";
    ASSERT_NE(root("Coin Mesh"), nullptr);
    EXPECT_EQ(clipsStarted(), std::vector<std::string>{"coin"});

    frames(40); // the flight takes 0.6 s
    EXPECT_NEAR(root("Coin Mesh")->transform().position().y, 2.0f, 0.05f);
    EXPECT_LT(root("Coin Mesh")->transform().localScale().x, 1e-6f) << "shrunk to nothing on arrival";
    ASSERT_NE(root("Coin Sparkle"), nullptr);
    // Long enough for the sparkle to end and remove itself from the scene.
    frames(100);
    EXPECT_EQ(root("Coin Sparkle"), nullptr);
}

TEST_F(PieceTemplatesTest, TheMagicCubeCountsIntoTheMagicCubeScoreOnly) {
    standAt({2, 0, 0});
    EXPECT_TRUE(engine.findObjectOfType<Tessaro::Game::MagicCube>()->Collected());
    EXPECT_EQ(tempScore(GameModel::createLevelMagicCubeScoreID(0, 0)), 1.0);
    // Both scores belong to the same level, so this catches a cube counted under the wrong id.
    EXPECT_EQ(tempScore(GameModel::createLevelCoinScoreID(0, 0)), 0.0);
    ASSERT_NE(root("Magic Cube Burst"), nullptr);
    // The second clip starts a little after the pickup, so the list is read some frames later.
    frames(12);
    EXPECT_EQ(clipsStarted(), (std::vector<std::string>{"key", "explosion"}));
}

TEST_F(PieceTemplatesTest, TheButtonIsDownWhileTheCharacterStandsOnIt) {
    auto* button = engine.findObjectOfType<Tessaro::Game::ActionButton>();
    SceneObject& plate = button->sceneObject().child(0);
    // Taken before anyone steps on the button, as the height to which the plate must return.
    const float up = plate.transform().localPosition().y;
    standAt({-2, 0, 0});
    EXPECT_TRUE(button->Pressed());
    EXPECT_TRUE(button->sceneObject().getComponent<Animator>()->getBool("Pressed"));
    EXPECT_TRUE(root("Lamp")->activeSelf());
    frames(10);
    EXPECT_LT(plate.transform().localPosition().y, up - 0.03f) << "the plate went down";

    // Moves off the button, back to the spawn point, which should undo both the press and the
    // lamp.
    standAt({0, 0, 0});
    EXPECT_FALSE(button->Pressed());
    EXPECT_FALSE(root("Lamp")->activeSelf());
    frames(10);
    EXPECT_NEAR(plate.transform().localPosition().y, up, 1e-4f);
    // One clip for each change and none while the character just stands there.
    EXPECT_EQ(clipsStarted(), (std::vector<std::string>{"button_press", "button_release"}));
}

} // namespace
