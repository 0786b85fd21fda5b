/*
 * Checks how bodies moved by request act on the dynamic bodies around them: carrying what rests on
 * them, shoving what is in the way, and not being stopped themselves. The fixture makes a
 * kinematic body and moves it by a delta, one step per call. Tests repeat that many times and
 * compare the other body's place with the platform's, so small errors that add up become visible.
 */
#include "PhysicsTest.h"

using namespace Platform;

namespace {

class KinematicTest : public PhysicsTesting::PhysicsTest {
protected:
    RigidBody& platform(const glm::vec3& center, const glm::vec3& size) {
        RigidBody& made = body(center, size, "platform");
        made.setKinematic(true);
        return made;
    }
    // Moves the kinematic body by delta during the next step.
    void push(RigidBody& kinematic, const glm::vec3& delta) {
        // The target is worked out from the current position, so repeated pushes add up.
        kinematic.movePosition(kinematic.position() + delta);
        step();
    }
};

TEST_F(KinematicTest, BodyRestingOnAPlatformMovingUpSidewaysAndDownStaysOnIt) {
    RigidBody& lift = platform({0.0f, 0.0f, 0.0f}, {3.0f, 0.5f, 3.0f});
    RigidBody& rider = body({0.3f, 0.75f, 0.2f});
    const glm::vec3 offset = rider.position() - lift.position();
    // An ASSERT inside a lambda leaves just the lambda, which is why it must return nothing; the
    // step number tells which round failed.
    const auto check = [&](int at) {
        ASSERT_NEAR(colliderOf(rider).bounds().min().y, colliderOf(lift).bounds().max().y, 1e-4f) << "step " << at;
        ASSERT_NEAR(rider.position().x - lift.position().x, offset.x, 1e-4f) << "step " << at;
        ASSERT_NEAR(rider.position().z - lift.position().z, offset.z, 1e-4f) << "step " << at;
        // Being carried changes the position but must not show up as velocity, or the rider would
        // slide on when the platform stops.
        ASSERT_EQ(rider.velocity(), glm::vec3(0.0f)) << "step " << at;
    };
    for (int i = 0; i < 100; ++i) {
        push(lift, {0.04f, 0.03f, 0.0f});
        check(i);
    }
    for (int i = 0; i < 60; ++i) {
        push(lift, {-0.02f, -0.05f, 0.01f}); // faster down than the rider would fall in one step
        check(100 + i);
    }
    // 100 steps of 0.03 up and 60 steps of 0.05 down cancel out.
    EXPECT_NEAR(lift.position().y, 3.0f - 3.0f, 1e-4f);
}

TEST_F(KinematicTest, StackedBodiesRideAsOne) {
    RigidBody& lift = platform({0.0f, 0.0f, 0.0f}, {3.0f, 0.5f, 3.0f});
    RigidBody& lower = body({0.0f, 0.75f, 0.0f});
    RigidBody& upper = body({0.2f, 1.75f, 0.0f});
    for (int i = 0; i < 20; ++i) {
        push(lift, {0.0f, 0.1f, 0.05f});
    }
    // 20 pushes of 0.1 lift both bodies by 2, and 20 of 0.05 take them 1 unit along z; the upper
    // one has to follow through the lower one.
    EXPECT_NEAR(lower.position().y, 2.75f, 1e-4f);
    EXPECT_NEAR(upper.position().y, 3.75f, 1e-4f);
    EXPECT_NEAR(upper.position().z, 1.0f, 1e-4f);
    EXPECT_NEAR(upper.position().x, 0.2f, 1e-6f);
}

TEST_F(KinematicTest, PusherMovesABodyOutOfItsWayUntilAWallHoldsIt) {
    floor(-5, 10, -1, 2);
    Collider& wall = block({4.0f, 0.5f, 0.5f}, glm::vec3(1.0f), "wall");
    RigidBody& pusher = platform({-1.0f, 0.5f, 0.5f}, glm::vec3(1.0f));
    RigidBody& box = body({0.5f, 0.5f, 0.5f});
    // The gap between pusher and box is 0.5, so five pushes of 0.1 just close it.
    for (int i = 0; i < 5; ++i) {
        push(pusher, {0.1f, 0.0f, 0.0f});
        EXPECT_EQ(box.position().x, 0.5f) << "not reached yet";
    }
    // These 25 pushes take the box 2.5 units, from x = 0.5 to 3.0, where its face meets the wall
    // at 3.5.
    for (int i = 0; i < 25; ++i) {
        push(pusher, {0.1f, 0.0f, 0.0f});
        ASSERT_NEAR(colliderOf(box).bounds().min().x, colliderOf(pusher).bounds().max().x, 1e-5f) << "step " << i;
        ASSERT_EQ(box.position().y, 0.5f);
    }
    // 3 units pushed is as far as the wall lets it go; the pusher goes on regardless.
    for (int i = 0; i < 10; ++i) {
        push(pusher, {0.1f, 0.0f, 0.0f});
    }
    EXPECT_NEAR(colliderOf(box).bounds().max().x, wall.bounds().min().x, 1e-5f);
    // 40 pushes of 0.1 from -1 end at 3, overlapping the box that the wall holds in place.
    EXPECT_NEAR(pusher.position().x, 3.0f, 1e-4f);
}

TEST_F(KinematicTest, KinematicBodiesMoveOnlyByRequestAndPassThroughEverything) {
    block({2.0f, 0.0f, 0.0f}, glm::vec3(1.0f), "wall");
    RigidBody& mover = platform({0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
    mover.setVelocity({5.0f, 0.0f, 0.0f});
    mover.addForce({0.0f, 100.0f, 0.0f});
    step(5);
    EXPECT_EQ(mover.position(), glm::vec3(0.0f)) << "no velocity, force or gravity moves it";
    // The wall spans x from 1.5 to 2.5, right across the way, and must not hold the body back.
    mover.movePosition({4.0f, 0.0f, 0.0f});
    step();
    EXPECT_EQ(mover.position(), glm::vec3(4.0f, 0.0f, 0.0f));
}

TEST_F(KinematicTest, ABodyParentedUnderThePlatformIsNotCarriedTwice) {
    RigidBody& lift = platform({0.0f, 0.0f, 0.0f}, {3.0f, 0.5f, 3.0f});
    RigidBody& rider = body({0.0f, 0.75f, 0.0f});
    rider.sceneObject().setParent(&lift.sceneObject());
    for (int i = 0; i < 10; ++i) {
        push(lift, {0.1f, 0.05f, 0.0f});
    }
    // The transform hierarchy alone already moves the rider by 10 * 0.1 = 1; carrying it on top of
    // that would put it at 2.
    EXPECT_NEAR(rider.position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(rider.position().y, 1.25f, 1e-4f);
}

TEST_F(KinematicTest, RisingPlatformLiftsABodyFallingOntoIt) {
    RigidBody& lift = platform({0.0f, 0.0f, 0.0f}, {3.0f, 0.5f, 3.0f});
    // Starts 0.01 above the platform. In the first step it would fall about 0.06 while the
    // platform rises 0.2, so the two would pass through each other unless the platform lifts it.
    RigidBody& falling = body({0.0f, 0.76f, 0.0f});
    falling.setVelocity({0.0f, -3.0f, 0.0f});
    for (int i = 0; i < 10; ++i) {
        push(lift, {0.0f, 0.2f, 0.0f});
    }
    EXPECT_NEAR(colliderOf(falling).bounds().min().y, colliderOf(lift).bounds().max().y, 1e-4f);
    EXPECT_EQ(falling.velocity().y, 0.0f);
}

} // namespace
