/*
 * Checks movement that runs over time: a controller that moves a transform by acceleration, by
 * timed moves and by sequences of moves, and a moveable that drives a rigid body and can be
 * frozen. A test starts a move and then runs frames of 0.02 s, since positions and velocities only
 * develop as frames pass. Starting a new move replaces the one under way. Expected values follow
 * from the number of frames times 0.02.
 */
#include "support/EngineTest.h"

#include "platform/physics/RigidBody.h"
#include "player/move/MoveableExtensions.h"
#include "player/move/RigidbodyMoveable.h"
#include "player/move/TransformMoveController.h"

#include <glm/gtc/epsilon.hpp>

using namespace Platform;
using namespace Tessaro::Move;

namespace {

class MoveControllerTest : public TestSupport::EngineTest {
protected:
    TransformMoveController& controller(const std::string& name = "mover") {
        SceneObject& object = this->object(name);
        auto& made = object.addComponent<TransformMoveController>();
        made.transform = object.transform();
        return made;
    }
    static bool near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
        return glm::all(glm::epsilonEqual(a, b, tolerance));
    }
};

TEST_F(MoveControllerTest, VelocityIsMeasuredEachPhysicsStep) {
    TransformMoveController& mover = controller();
    frame(0.02f);
    mover.setPosition({0.1f, 0, 0});
    frame(0.02f);
    // 0.1 units in one step of 0.02 s make a speed of 5. The velocity comes from the change of
    // position, so a step without a change brings it back to zero.
    EXPECT_TRUE(near(mover.Velocity(), {5, 0, 0})) << mover.Velocity().x;
    frame(0.02f);
    EXPECT_TRUE(near(mover.Velocity(), {0, 0, 0}));
}

TEST_F(MoveControllerTest, AccelerationReachesTheSpeedAndASecondCallCancelsTheFirst) {
    TransformMoveController& mover = controller();
    frame(0.02f);
    mover.accelerate({1, 0, 0}, 0.1f, 5.0f);
    frames(50, 0.02f); // one second
    EXPECT_TRUE(near(mover.Velocity(), {5, 0, 0}, 1e-3f)) << mover.Velocity().x;

    mover.moveTo(glm::vec3(0, 100, 0), 1.0f, AbstractMoveController::MoveToTypes::LINEAR);
    // Called before a frame has passed, so neither the run along X nor the new move-to may leave a
    // trace. After the 25 frames below (0.5 s) the animation alone would have reached y = 50.
    mover.accelerate({0, 0, 1}, 0.0f, 2.0f);
    const float x = mover.Position().x;
    frames(25, 0.02f);
    EXPECT_NEAR(mover.Position().x, x, 1e-4f) << "the first run is gone";
    EXPECT_LT(mover.Position().y, 1.0f) << "so is the move-to animation";
    EXPECT_TRUE(near(mover.Velocity(), {0, 0, 2}, 1e-3f));

    mover.accelerate({0.000001f, 0, 0}, 0.0f, 3.0f);
    const glm::vec3 before = mover.Position();
    frames(10, 0.02f);
    // The run along Z at speed 2 has ended too: in these 0.2 s it would have gone 0.4 further.
    EXPECT_TRUE(near(mover.Position(), before)) << "a direction shorter than 0.00001 moves nothing";
}

TEST_F(MoveControllerTest, MoveToEndsExactlyOnTheTarget) {
    for (auto type : {AbstractMoveController::MoveToTypes::LINEAR, AbstractMoveController::MoveToTypes::EASE_IN_OUT}) {
        TransformMoveController& mover = controller();
        mover.moveTo(glm::vec3(3, 0, 0), 0.5f, type);
        std::vector<float> xs;
        // The move takes 25 frames; the other 15 show that it neither overshoots nor drifts
        // afterwards.
        for (int i = 0; i < 40; ++i) {
            frame(0.02f);
            xs.push_back(mover.Position().x);
        }
        EXPECT_EQ(mover.Position(), glm::vec3(3, 0, 0));
        if (type == AbstractMoveController::MoveToTypes::EASE_IN_OUT) {
            // At an even pace the first frame would cover 3 × 0.02 / 0.5 = 0.12, and the 24th
            // would end at 2.88, so both limits rule out a linear move.
            EXPECT_LT(xs[0], 0.05f) << "leaves slowly";
            EXPECT_GT(xs[23], 2.95f) << "arrives slowly";
        }
    }
}

TEST_F(MoveControllerTest, SequencesOfMovesAndTheirTotals) {
    const MoveSequence moves = {std::make_shared<DeltaMove>(glm::vec3(0, 2, 0), 1.0f),
                                std::make_shared<DeltaMove>(glm::vec3(1, 0, 0), 0.5f)};
    // The second argument of a move is its speed: 2 units at 1 take 2 s, and 1 unit at 0.5 takes
    // another 2 s.
    EXPECT_FLOAT_EQ(MoveExtension::getMoveTime(moves, {0, 0, 0}), 4.0f);
    EXPECT_EQ(MoveExtension::getTargetPosition(moves, {0, 0, 0}), glm::vec3(1, 2, 0));
    // The way back takes the moves in reverse order, each one negated.
    const MoveSequence back = {std::make_shared<DeltaMove>(static_cast<DeltaMove&>(*moves[1]).Negated()),
                               std::make_shared<DeltaMove>(static_cast<DeltaMove&>(*moves[0]).Negated())};
    EXPECT_EQ(MoveExtension::getTargetPosition(back, {1, 2, 0}), glm::vec3(0, 0, 0));
    EXPECT_EQ(DeltaMove(Varnel::Engine::Dimensions::Z, 3, 1).delta, glm::vec3(0, 0, 3));
    // A fixed move ends at its own point wherever it starts, unlike a delta move, which adds to
    // the start.
    EXPECT_EQ(FixedMove({5, 5, 5}, 1).getTargetPosition({1, 1, 1}), glm::vec3(5, 5, 5));

    TransformMoveController& mover = controller();
    mover.moveTo(moves, AbstractMoveController::MoveToTypes::LINEAR);
    frames(110, 0.02f); // 2.2 s: past the first move
    // The first move ends after 2 s; the remaining 0.2 s at speed 0.5 give x = 0.1.
    EXPECT_TRUE(near(mover.Position(), {0.1f, 2, 0}, 0.03f)) << mover.Position().x << " " << mover.Position().y;
    frames(100, 0.02f);
    EXPECT_TRUE(near(mover.Position(), {1, 2, 0}));
}

TEST_F(MoveControllerTest, FreezingKeepsTheVelocityAsideAndTheBlendIgnoresFrozenTime) {
    SceneObject& object = this->object("projectile");
    RigidBody& body = object.addComponent<RigidBody>();
    body.setUseGravity(false);
    RigidbodyMoveable& moveable = object.addComponent<RigidbodyMoveable>();
    frame(0.02f);
    EXPECT_TRUE(moveable.modifyKinematic);
    // The vector gives only the direction and the last argument the speed: a length of 10 still
    // results in a velocity of 3.
    IMoveableExtension::moveImpulse(moveable, {0, 0, 10}, 3);
    EXPECT_EQ(body.velocity(), glm::vec3(0, 0, 3));
    moveable.setFreezed(true);
    EXPECT_TRUE(body.isKinematic());
    EXPECT_EQ(body.velocity(), glm::vec3(0));
    moveable.setFreezed(false);
    EXPECT_EQ(body.velocity(), glm::vec3(0, 0, 3)) << "thawing restores the velocity";
    moveable.setFreezed(true);
    moveable.stopMoving();
    moveable.setFreezed(false);
    EXPECT_EQ(body.velocity(), glm::vec3(0)) << "stopMoving while frozen makes the thaw restore zero";

    moveable.moveImpulse({2, 0, 0});
    moveable.moveConstant({4, 0, 0}, 1.0f);
    EXPECT_EQ(body.velocity(), glm::vec3(2, 0, 0)) << "blends from the velocity at the call";
    frames(25, 0.02f); // 0.5 s
    const float halfway = body.velocity().x;
    // Halfway through the one-second blend from 2 to 4.
    EXPECT_NEAR(halfway, 3.0f, 0.05f);
    moveable.setFreezed(true);
    // A whole second, enough to finish the blend if frozen time counted. Instead the next frame
    // adds only 2 × 0.02 = 0.04.
    frames(50, 0.02f);
    moveable.setFreezed(false);
    frame(0.02f);
    EXPECT_NEAR(body.velocity().x, halfway + 0.04f, 0.05f) << "frozen time did not count";
}

} // namespace
