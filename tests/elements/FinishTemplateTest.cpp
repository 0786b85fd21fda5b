#include "elements/ShippedLevelFixture.h"

#include "elements/CollisionMoveBox.h"
#include "flow/GameController.h"
#include "platform/physics/RigidBody.h"
#include "player/PlayerController.h"
#include "player/move/RigidbodyMoveController.h"
#include "scripting/eventmodule/acceptor/SceneObjectAcceptorModule.h"

using namespace Platform;
using Tessaro::Game::GameController;
using Tessaro::Game::Player::PlayerController;

namespace {

// The shipped character at the origin, the shipped finish two ahead, a shipped push box off to the
// side and a gate two to the left whose acceptor asks for the "Player" tag.
constexpr const char* Level = R"({"format": 2, "objects": [
    {"id": "spawn", "position": [0, 0.5, 0],
     "components": [{"type": "PlayerSpawner", "spawnOnStart": true, "characterTemplates": ["Characters/Pelko"]}]},
    {"id": "finish", "template": "Pieces/Finish", "position": [0, 0.5, 2]},
    {"id": "box", "template": "Pieces/PushBox", "position": [2, 0.5, -2]},
    {"id": "gate", "name": "Gate", "position": [-2, 0.5, 0], "components": [
      {"type": "Collider", "isTrigger": true, "size": [0.6, 1, 0.6]},
      {"type": "TriggerEnterEventModule"},
      {"type": "SceneObjectAcceptorModule", "eventModule": "gate", "requiresTag": true, "requiredTags": ["Player"]}]}],
  "grids": [{"id": "floor", "origin": [-2, -0.5, -2], "palette": {"#": "Blocks/Floor"},
             "layers": [["#####", "#####", "#####", "#####", "#####"]]}]})";

class FinishTemplateTest : public TestSupport::ShippedLevelTest {
protected:
    FinishTemplateTest() : ShippedLevelTest(Level) {}

    RigidBody& box() {
        return *engine.findObjectOfType<Tessaro::Game::CollisionMoveBox>()->moveController->Rigidbody();
    }
    // Teleports the body there (its feet on the floor) and lets physics report what it overlaps.
    void put(RigidBody& body, glm::vec3 feet) {
        body.setPosition(feet + glm::vec3(0, 0.5f, 0));
        frames(3, 0.02f);
    }
    Store::LevelState levelState() { return GameController::getInstance().getCurrentLevel()->state(); }
};

TEST_F(FinishTemplateTest, OnlyThePlayerEnteringTheFinishCompletesTheLevel) {
    put(box(), {0, 0, 2});
    EXPECT_EQ(levelState(), Store::LevelState::Running) << "a pushed box is no finisher";
    put(box(), {2, 0, -2});
    put(*player()->moveController->Rigidbody(), {0, 0, 2});
    EXPECT_EQ(levelState(), Store::LevelState::Completed);
}

// The character's colliders sit on its children; a tag filter looks at the collider's object.
TEST_F(FinishTemplateTest, APlayerTagFilterKnowsTheCharacterByItsColliders) {
    SceneObject* gate = nullptr;
    engine.forEachObject([&](SceneObject& object) { gate = object.name() == "Gate" ? &object : gate; });
    ASSERT_NE(gate, nullptr);
    int accepted = 0;
    connections +=
        gate->getComponent<Tessaro::EventModule::Acceptor::SceneObjectAcceptorModule>()->getEvent().addListener(
            [&accepted] { ++accepted; });
    put(box(), {-2, 0, 0});
    EXPECT_EQ(accepted, 0) << "an untagged box stays refused";
    put(box(), {2, 0, -2});
    put(*player()->moveController->Rigidbody(), {-2, 0, 0});
    EXPECT_GT(accepted, 0);
    EXPECT_EQ(GameController::getInstance().getPlayer(), &player()->sceneObject())
        << "the player is still the object with the controller";
}

} // namespace
