/*
 * Checks how a dynamic body travels within one step, whether moved by a request, by its velocity
 * or by both. Movement is swept, so it stops at the first obstacle on an axis, while setPosition
 * jumps straight to the target. Each test places a few boxes, asks for a move, runs a step and
 * compares the resulting position.
 */
#include "PhysicsTest.h"

using namespace Platform;

namespace {

class MoveRequestTest : public PhysicsTesting::PhysicsTest {
protected:
    // Without gravity nothing else moves the bodies, so positions can be compared exactly.
    void SetUp() override { world.setGravity(glm::vec3(0.0f)); }
};

TEST_F(MoveRequestTest, FastRequestThroughAThinWallStopsAtTheWall) {
    Collider& wall = block({5.0f, 0.0f, 0.0f}, {0.05f, 3.0f, 3.0f}, "wall");
    RigidBody& box = body({0.0f, 0.0f, 0.0f});
    box.movePosition({20.0f, 0.0f, 0.0f});
    step();
    EXPECT_FLOAT_EQ(colliderOf(box).bounds().max().x, wall.bounds().min().x);
    EXPECT_FALSE(box.moveRequest().has_value()) << "a request is used up by one step";
    // The stopped request must leave no remainder or speed behind that would carry the box on.
    step();
    EXPECT_FLOAT_EQ(colliderOf(box).bounds().max().x, wall.bounds().min().x);
}

TEST_F(MoveRequestTest, RequestAndVelocityAddUpAndAFreePathIsTakenExactly) {
    RigidBody& box = body({0.0f, 0.0f, 0.0f});
    box.setVelocity({0.0f, 0.0f, 5.0f});
    box.movePosition({1.0f, 2.0f, 0.0f});
    step();
    EXPECT_EQ(box.position(), glm::vec3(1.0f, 2.0f, 5.0f * 0.02f));
}

TEST_F(MoveRequestTest, DiagonalRequestIntoACornerSlidesOnTheFreeAxes) {
    block({3.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 9.0f}, "wall");
    RigidBody& box = body({0.0f, 0.0f, 0.0f});
    box.movePosition({6.0f, 0.0f, 2.0f});
    step();
    // The wall's near face is at 2.5, which stops the box's centre at x = 2, while z still gets
    // its full 2 units.
    EXPECT_EQ(box.position(), glm::vec3(2.0f, 0.0f, 2.0f));
}

TEST_F(MoveRequestTest, TeleportIgnoresWhatLiesBetween) {
    block({5.0f, 0.0f, 0.0f}, {0.05f, 3.0f, 3.0f}, "wall");
    RigidBody& box = body({0.0f, 0.0f, 0.0f});
    box.setPosition({10.0f, 0.0f, 0.0f});
    step();
    EXPECT_EQ(box.position(), glm::vec3(10.0f, 0.0f, 0.0f));
}

TEST_F(MoveRequestTest, ABodyStopsFlushAgainstAnotherWithoutPushingIt) {
    RigidBody& still = body({3.0f, 0.0f, 0.0f}, glm::vec3(1.0f), "still");
    RigidBody& runner = body({0.0f, 0.0f, 0.0f}, glm::vec3(1.0f), "runner");
    runner.setVelocity({150.0f, 0.0f, 0.0f});
    step();
    // 150 units/s would cover 3 units in the step, but the gap is 2.
    EXPECT_EQ(colliderOf(runner).bounds().max().x, 2.5f);
    EXPECT_EQ(runner.velocity(), glm::vec3(0.0f));
    EXPECT_EQ(still.position(), glm::vec3(3.0f, 0.0f, 0.0f));
}

TEST_F(MoveRequestTest, LayersThatDoNotCollidePassThroughEachOther) {
    Collider& wall = block({2.0f, 0.0f, 0.0f}, glm::vec3(1.0f), "wall");
    wall.sceneObject().setLayer(8);
    RigidBody& box = body({0.0f, 0.0f, 0.0f});
    box.sceneObject().setLayer(9);
    world.setLayersCollide(8, 9, false);
    // The pair was set as (8, 9) and is read as (9, 8): the order of the layers must not matter.
    EXPECT_FALSE(world.layersCollide(9, 8));
    EXPECT_TRUE(world.layersCollide(8, 8));
    box.movePosition({4.0f, 0.0f, 0.0f});
    step();
    EXPECT_EQ(box.position().x, 4.0f);

    world.setLayersCollide(9, 8, true);
    box.movePosition({0.0f, 0.0f, 0.0f});
    step();
    // Coming back from x = 4 the box meets the wall's far face at 2.5, so its centre stops at 3.
    EXPECT_EQ(box.position().x, 3.0f);
}

} // namespace
