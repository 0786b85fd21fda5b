#include "player/SoundedLevelFixture.h"

#include "elements/RotationBridge.h"
#include "flow/GameController.h"
#include "platform/particles/ParticleSystem.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Platform;
using Tessaro::Game::GameController;

namespace {

// What the character hears and sees of the shipped pieces it opens, is refused by and finishes at:
// a chest two to the right, a red locked door two to the left (and no red key), the finish two
// ahead, and a bridge off to the side.
const std::string Level = TestSupport::SoundedLevelTest::level(
    R"({"id": "chest", "template": "Pieces/Chest", "position": [2, 0.35, 0], "rotation": [0, 90, 0]},
       {"id": "door", "template": "Pieces/RedLockedDoor", "position": [-2, 0, 0], "rotation": [0, 90, 0]},
       {"id": "goal", "template": "Pieces/Finish", "position": [0, 0.5, 2]},
       {"id": "bridge", "template": "Pieces/TimedBridge", "position": [2, 0, -2]})",
    R"({"id": "floor", "origin": [-3, -0.5, -3], "palette": {"#": "Blocks/Floor"},
        "layers": [["#######", "#######", "#######", "#######", "#######", "#######", "#######"]]})");

class PieceFeedbackTest : public TestSupport::SoundedLevelTest {
protected:
    PieceFeedbackTest() : SoundedLevelTest(Level.c_str()) {}
    SceneObject& named(const std::string& name) {
        SceneObject* found = nullptr;
        engine.forEachObject([&](SceneObject& object) { found = object.name() == name ? &object : found; });
        if (!found) {
            throw std::runtime_error("no object named " + name);
        }
        return *found;
    }
};

TEST_F(PieceFeedbackTest, TheChestCreaksOpenAsTheCharacterRunsIntoIt) {
    run({1, 0, 0});
    EXPECT_EQ(started("bump"), 1);
    EXPECT_EQ(started("chest_open"), 1);
    frames(40);
    const glm::quat hinge = named("Chest").child(1).transform().localRotation();
    EXPECT_GT(glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(hinge.w)))), 60.0f) << "its lid swung up";
}

TEST_F(PieceFeedbackTest, ALockedDoorWithoutItsKeySaysNoOncePerTry) {
    run({-1, 0, 0});
    EXPECT_EQ(started("bump"), 1);
    EXPECT_EQ(started("refused"), 1) << "both colliders touch the door, one try";
    frames(20);
    EXPECT_GT(named("No Key Message").transform().localScale().x, 0.5f) << "the no-key sign is up";
    run({1, 0, 0});
    run({-1, 0, 0});
    EXPECT_EQ(started("refused"), 2);
}

TEST_F(PieceFeedbackTest, TheFinishPlaysTheFanfareAndThrowsConfetti) {
    player()->startWalk({0, 0, 1});
    for (int i = 0; i < 60 && GameController::getInstance().levelIsUnderWay(); ++i) {
        frame();
    }
    EXPECT_EQ(GameController::getInstance().getCurrentLevel()->state(), Store::LevelState::Completed);
    EXPECT_EQ(started("level_complete"), 1);
    EXPECT_TRUE(named("Finish Confetti").getComponent<ParticleSystem>()->isPlaying());
}

TEST_F(PieceFeedbackTest, ABridgeIsHeardGoingDownAndUpAgain) {
    auto& bridge = piece<Tessaro::Game::RotationBridge>("Timed Bridge");
    bridge.toCrossable();
    frames(2);
    EXPECT_EQ(started("door"), 1);
    frames(60 * 7); // lowered, then up again once its time has run out
    EXPECT_EQ(started("door"), 2);
}

} // namespace
