/*
 * Checks the two kinds of jump: by force, which acts on a rigid body, and by speed, which moves a
 * character controller and then lets it fall until its ground detector reports ground. The force
 * tests read the body's pending force before a frame applies it, then the resulting velocity. The
 * speed tests start from a walker standing on the fixture's floor and follow its height frame by
 * frame. Without the component it needs, either jump throws an exception naming the object.
 */
#include "support/Boxes.h"
#include "support/EngineTest.h"
#include "support/MessageOf.h"

#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "player/GroundDetector.h"
#include "player/motion/JumpController.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Platform;
using Tessaro::GroundDetector;
using Tessaro::Move::JumpController;

namespace {

// A floor block with its top at y = 0.
class JumpControllerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        engine.addSystem<PhysicsWorld>();
        TestSupport::box(engine, "floor", {0, -0.5f, 0}, {.size = {9, 1, 9}});
    }
    // A character controller one unit tall standing on the floor, with a ground detector.
    JumpController& walker() {
        SceneObject& object = this->object("walker");
        // One unit tall and centred at 0.5, the walker has its feet at y = 0; the tests below
        // measure heights from this 0.5.
        object.transform().setPosition({0, 0.5f, 0});
        auto& controller = object.addComponent<CharacterController>();
        auto& detector = object.addComponent<GroundDetector>();
        detector.lowestCollider = controller;
        auto& jump = object.addComponent<JumpController>();
        jump.groundDetector = detector;
        frame();
        return jump;
    }
};

TEST_F(JumpControllerTest, AForceJumpAcceleratesEveryMassAlike) {
    for (const float mass : {2.0f, 0.5f}) {
        SCOPED_TRACE(mass);
        // Gravity is off so that the jump is the only force acting on the body.
        RigidBody& body = TestSupport::bodyBox(engine, "body", {0, 5, 0}, {}, {.gravity = false});
        body.setMass(mass);
        auto& jump = body.sceneObject().addComponent<JumpController>();
        frame(0.02f);
        jump.jumpByForce(10.0f, {0, 0, 4});
        // Read before the next frame, which uses the force up. The force grows with the mass, 20
        // for mass 2 and 5 for mass 0.5, so that the acceleration stays 10.
        EXPECT_EQ(body.pendingForce(), glm::vec3(0, 0, 10.0f * mass)) << "mass 2 gets a force of 20";
        frame(0.02f);
        // 10 × 0.02 gives 0.2 for both masses.
        EXPECT_NEAR(body.velocity().z, 10.0f * 0.02f, 1e-5f);
        jump.jumpByForce(3.0f);
        // No trace of the earlier push along Z: a pending force lasts for one frame only.
        EXPECT_EQ(body.pendingForce(), glm::vec3(0, 3.0f * mass, 0)) << "up by default";
        // The next mass gets a fresh body at the same spot, so this one has to go.
        engine.destroy(body.sceneObject());
    }
}

TEST_F(JumpControllerTest, EachJumpNeedsItsBodyAndSaysWhichObjectLacksIt) {
    SceneObject& bare = object("bare");
    auto& jump = bare.addComponent<JumpController>();
    frame();
    // The calls are wrapped in functions so that the loop can run each one and catch what it
    // throws; the messages are compared in full.
    const std::vector<std::pair<std::function<void()>, std::string>> cases{
        {[&] { jump.jumpByForce(1); }, "Can't jump by force since there is no Rigibody attached to bare (SceneObject)"},
        {[&] { jump.jumpBySpeed(1); },
         "Can't jump by speed since there is no Character Controller attached to bare (SceneObject)"},
    };
    for (const auto& [call, message] : cases) {
        EXPECT_EQ(TestSupport::messageOf<MissingComponentException>(call), message);
    }
}

TEST_F(JumpControllerTest, ASpeedJumpStillOnTheGroundEndsItsFallAtOnce) {
    JumpController& jump = walker();
    const float dt = engine.time().deltaTime();
    jump.jumpBySpeed(1.0f); // one sixtieth of a unit: within the detector's reach of the floor
    EXPECT_FALSE(jump.isFalling());
    frames(30);
    // The jump itself moves the walker up by 1 × dt, about 0.017. That is under the detector's
    // 0.05, so it counts as grounded and neither rises further nor sinks back.
    EXPECT_NEAR(jump.transform().position().y, 0.5f + dt, 1e-5f) << "only the first move";
}

TEST_F(JumpControllerTest, ASpeedJumpRisesAndFallsBackUnderGravity) {
    JumpController& jump = walker();
    jump.jumpBySpeed(4.0f);
    float highest = 0.0f;
    // A flight of 2 × 4 / 9.81 ≈ 0.82 s ends well before 120 frames; the limit keeps a jump that
    // never lands from looping forever.
    for (int i = 0; i < 120 && jump.isFalling(); ++i) {
        frame();
        highest = std::max(highest, jump.transform().position().y - 0.5f);
    }
    EXPECT_FALSE(jump.isFalling()) << "landed";
    // 4² / (2 × 9.81) ≈ 0.82, less the first frame's gravity of the discrete fall.
    EXPECT_NEAR(highest, 0.8f, 0.08f);
    // Grounded is the detector's word, which reaches 0.05 above the floor.
    EXPECT_GE(jump.transform().position().y, 0.5f);
    EXPECT_LE(jump.transform().position().y, 0.55f) << "back on the floor";
}

} // namespace
