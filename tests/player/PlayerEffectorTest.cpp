/*
 * Drives the character with hand-made drag events and checks the feedback around its movement: the
 * model's nudge and sound when a drag is refused, and the bump sound and dust puff when a run
 * stops. Drags go straight to the player's onDrag, frames then advance the effect, and the results
 * are read from the model's local transform, the clips started so far and the particle systems in
 * the scene. Sound counts add up within a test, so each expected number includes the earlier
 * steps. The near wall makes a drag along +X a refusal, while -X leaves room for a run.
 */
#include "player/SoundedLevelFixture.h"

#include "flow/GameController.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/RigidBody.h"
#include "player/PlayerEffector.h"

#include <string>
#include <vector>

using namespace Platform;
using Tessaro::Game::GameController;
using Tessaro::Game::GameModes;
using Tessaro::Game::Player::PlayerEffector;

namespace {

// A floor from x = -3 to 3 around the character, a wall block right ahead along +X and another at
// the far end along -X.
const std::string Level = TestSupport::SoundedLevelTest::level(
    R"({"id": "near", "template": "Blocks/Wall", "position": [1, 0.5, 0]},
       {"id": "far", "template": "Blocks/Wall", "position": [-3, 0.5, 0]})",
    R"({"id": "floor", "origin": [-3, -0.5, -2], "palette": {"#": "Blocks/Floor"},
        "layers": [["#######", "#######", "#######", "#######", "#######"]]})");

class PlayerEffectorTest : public TestSupport::SoundedLevelTest {
protected:
    PlayerEffectorTest() : SoundedLevelTest(Level.c_str()) {}

    void SetUp() override {
        SoundedLevelTest::SetUp();
        GameController::getInstance().setGameMode(GameModes::Play);
        // 30 frames of 0.02 s give 0.6 s for the landing to finish, so the rest pose the tests
        // read is not still changing.
        frames(30, 0.02f); // settled and sat down
    }
    // The press time tells presses apart: repeating it continues the same press, a new value
    // begins another. The direction is not normalised, so {1, 0, 0.3} puts the pointer at (2, -5,
    // 0.6), measured from a press at (0, -5, 0).
    void drag(double pressTime, glm::vec3 direction) {
        PointerEventData data;
        data.pressTime = pressTime;
        data.pointerPressRaycast.worldPosition = {0, -5, 0};
        data.pointerCurrentRaycast.worldPosition = glm::vec3(0, -5, 0) + 2.0f * direction;
        player()->onDrag(data);
    }
    PlayerEffector& effector() { return *player()->sceneObject().getComponent<PlayerEffector>(); }
    Transform& model() { return effector().model.require(); }
    // The dust puffs under way: copies of the character's stop dust, each a root of the scene.
    std::vector<ParticleSystem*> puffs() {
        std::vector<ParticleSystem*> found;
        for (ParticleSystem* system : engine.findObjectsOfType<ParticleSystem>()) {
            // The parent check leaves out the character's own stop dust, which has the same name
            // but sits below the character; the playing check leaves out puffs that have run out.
            if (system->sceneObject().name() == "Stop Dust" && !system->sceneObject().parent() && system->isPlaying()) {
                found.push_back(system);
            }
        }
        return found;
    }
};

TEST_F(PlayerEffectorTest, ARefusedDragNudgesTheModelAndSoundsOnceWhileTheBodyStaysExactlyPut) {
    // Saved before the drag and compared exactly at the end: the nudge may shift the model alone,
    // since moving the body would change collisions.
    const glm::vec3 body = player()->moveController->Rigidbody()->position();
    const glm::vec3 restPosition = model().localPosition();
    const glm::vec3 restScale = model().localScale();

    drag(1.0, {1, 0, 0}); // into the wall
    frames(3);
    EXPECT_TRUE(effector().isNudging());
    EXPECT_GT(model().localPosition().x, restPosition.x + 0.02f) << "leans towards the drag";
    EXPECT_LT(model().localScale().x, restScale.x) << "and squashes along it";
    EXPECT_NEAR(model().localPosition().z, restPosition.z, 1e-6f);
    EXPECT_EQ(started("refused"), 1);
    EXPECT_EQ(started("bump"), 0) << "a refusal is no run ending at a wall";

    drag(1.0, {1, 0, 0.3f}); // the same press dragged on
    frames(30);
    EXPECT_EQ(started("refused"), 1);
    EXPECT_FALSE(effector().isNudging());
    // Exact equality on purpose: an effect that came back merely close would let the model drift a
    // little with each refusal.
    EXPECT_EQ(model().localPosition().x, restPosition.x) << "back at rest";
    EXPECT_EQ(model().localPosition().z, restPosition.z);
    EXPECT_EQ(model().localScale().x, restScale.x);
    EXPECT_EQ(model().localScale().z, restScale.z);
    EXPECT_EQ(player()->moveController->Rigidbody()->position(), body) << "the body never moved";
    EXPECT_TRUE(puffs().empty()) << "no run, no stop";
}

TEST_F(PlayerEffectorTest, DragsDuringARunOrInTheAirAreRefusedTheSameWay) {
    drag(1.0, {-1, 0, 0});
    frames(3);
    ASSERT_TRUE(player()->isWalking());
    EXPECT_EQ(started("refused"), 0) << "a started run refuses nothing";
    EXPECT_FALSE(effector().isNudging());

    // Press time 2 makes this a new press; with 1 it would count as the drag that started the run,
    // and no second refusal would be heard.
    drag(2.0, {0, 0, 1}); // a new press during the run
    frames(2);
    EXPECT_EQ(started("refused"), 1);
    EXPECT_TRUE(effector().isNudging());
    // The character runs facing -X, so world +Z is its model's local -X.
    EXPECT_LT(model().localPosition().x, -0.02f);
    EXPECT_TRUE(player()->isWalking()) << "the run goes on";

    // Lets the run reach the far wall first, so that the next refusal is due to being in the air
    // and not to running.
    frames(60);
    ASSERT_FALSE(player()->isWalking());
    placePlayer(feet() + glm::vec3(0, 4, 0)); // lifted off the floor
    drag(3.0, {1, 0, 0});
    frames(2);
    // One refusal from the drag during the run plus one from this drag.
    EXPECT_EQ(started("refused"), 2) << "airborne";
}

TEST_F(PlayerEffectorTest, ARunStopPuffsDustOnceWhereTheCharacterStopped) {
    run({-1, 0, 0});
    ASSERT_FALSE(player()->isWalking());
    EXPECT_EQ(started("bump"), 1);
    EXPECT_EQ(started("refused"), 0);
    const std::vector<ParticleSystem*> dust = puffs();
    ASSERT_EQ(dust.size(), 1u);
    const glm::vec3 stop = player()->transform().position();
    // The wall block is centred at x = -3 and reaches half a unit towards the character, so its
    // face is at -3 + 0.5 = -2.5.
    EXPECT_NEAR(player()->headCollider->bounds().min().x, -2.5f, 1e-5f) << "flush at the far wall";
    // The run went along -X, so trailing it means an offset of +0.45 in x; -0.35 in y lowers the
    // puff from the character's position towards its feet.
    EXPECT_NEAR(glm::distance(dust[0]->transform().position(), stop + glm::vec3(0.45f, -0.35f, 0)), 0.0f, 1e-5f)
        << "at the feet where it stopped, trailing the run";

    run({1, 0, 0}); // back to the near wall: the first puff stays where it was
    EXPECT_EQ(started("bump"), 2);
    // Long enough for the puffs of both stops to play out, so a copy left playing would show up
    // here.
    frames(60);
    EXPECT_TRUE(puffs().empty()) << "each puff ends and goes";
}

} // namespace
