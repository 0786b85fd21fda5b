/*
 * Checks how a move controller derives the velocity of the ground it stands on and its own
 * velocity relative to it. The ground detector supplies the collider underfoot, and the velocity
 * comes from the move controller found on that collider's object or further up its parents. The
 * tests cover a platform with its own controller, a deck parented below one, and ground without
 * any controller. Each test steps the physics once before it starts a move.
 */
#include "physics/PhysicsTest.h"

#include "player/GroundDetector.h"
#include "player/move/RigidbodyMoveController.h"

#include <glm/gtc/epsilon.hpp>

using namespace Platform;
using Tessaro::GroundDetector;
using Tessaro::Move::RigidbodyMoveController;

namespace {

// A kinematic platform driven by a move controller along +X, and a dynamic rider standing on it
// with its own controller and ground detector.
class GroundVelocityTest : public PhysicsTesting::PhysicsTest {
protected:
    RigidbodyMoveController& controllerOf(RigidBody& body) {
        auto& made = body.sceneObject().addComponent<RigidbodyMoveController>();
        made.rigidbody = body;
        return made;
    }
    RigidbodyMoveController& rider(const glm::vec3& at) {
        RigidBody& body = this->body(at, glm::vec3(1.0f), "rider");
        RigidbodyMoveController& controller = controllerOf(body);
        auto& detector = body.sceneObject().addComponent<GroundDetector>();
        // The detector looks down from the rider's own collider, so both must belong to the same
        // body.
        detector.lowestCollider = colliderOf(body);
        controller.groundDetector = detector;
        return controller;
    }
    // Compares each component on its own, so one axis that is off by more than the tolerance fails
    // the whole vector.
    static bool near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
        return glm::all(glm::epsilonEqual(a, b, tolerance));
    }
};

TEST_F(GroundVelocityTest, ARiderOnAMovingPlatformIsAtRestRelativeToIt) {
    RigidBody& platform = body({0, -0.5f, 0}, {5, 1, 5}, "platform");
    platform.setKinematic(true);
    RigidbodyMoveController& carrier = controllerOf(platform);
    RigidbodyMoveController& passenger = rider({0, 0.5f, 0});
    step();
    // With an acceleration time of 0 the platform goes at the full speed of 2 instead of building
    // up to it.
    carrier.accelerate({1, 0, 0}, 0.0f, 2.0f);
    step(20);
    EXPECT_TRUE(near(carrier.Velocity(), {2, 0, 0})) << carrier.Velocity().x;
    // The passenger was given no move of its own, so its speed of 2 can only come from the
    // platform.
    EXPECT_TRUE(near(passenger.Velocity(), {2, 0, 0})) << "carried along: " << passenger.Velocity().x;
    EXPECT_TRUE(near(passenger.getGroundVelocity(), {2, 0, 0}));
    EXPECT_TRUE(near(passenger.getVelocityRelativeToGround(), {0, 0, 0})) << passenger.getVelocityRelativeToGround().x;
}

TEST_F(GroundVelocityTest, TheGroundColliderOnAChildFindsThePlatformsController) {
    RigidBody& platform = body({0, -0.5f, 0}, {1, 1, 1}, "platform");
    platform.setKinematic(true);
    RigidbodyMoveController& carrier = controllerOf(platform);
    // The deck is a child two levels down, without a controller of its own.
    SceneObject& holder = object("holder");
    holder.setParent(&platform.sceneObject());
    // The deck spans x = 2.5 to 5.5 and the platform only -0.5 to 0.5, so a rider at x = 4 has
    // nothing but the deck below it.
    Collider& deck = block({4, -0.5f, 0}, {3, 1, 3}, "deck");
    deck.sceneObject().setParent(&holder);
    RigidbodyMoveController& passenger = rider({4, 0.5f, 0});
    step();
    carrier.accelerate({0, 0, -1}, 0.0f, 1.5f);
    step(20);
    // Without this check the velocities below could pass or fail for the wrong ground.
    ASSERT_EQ(passenger.groundDetector->getGround(), &deck);
    EXPECT_TRUE(near(passenger.getGroundVelocity(), {0, 0, -1.5f})) << passenger.getGroundVelocity().z;
    EXPECT_TRUE(near(passenger.getVelocityRelativeToGround(), {0, 0, 0}));
}

TEST_F(GroundVelocityTest, StaticGroundOrNoGroundHasNoVelocity) {
    floor(-2, 2, -2, 2);
    RigidbodyMoveController& walker = rider({0.5f, 0.5f, 0.5f});
    // Beyond the floor's edge at x = 2 and ten units up, so this rider has no ground at all.
    RigidbodyMoveController& faller = rider({20, 10, 0});
    step();
    walker.accelerate({1, 0, 0}, 0.0f, 1.0f);
    step(10);
    EXPECT_EQ(walker.getGroundVelocity(), glm::vec3(0.0f));
    // With ground at rest the relative velocity is the walker's own: 1 - 0 = 1.
    EXPECT_TRUE(near(walker.getVelocityRelativeToGround(), {1, 0, 0}));
    EXPECT_EQ(faller.getGroundVelocity(), glm::vec3(0.0f));
}

} // namespace
