/*
 * Rides a one-axis elevator with a player or a push box on it and checks both the state changes
 * and the smoothness of the motion. SetUp lays the floor around a hole, lift() puts the elevator
 * there, and character() or pushBox() supplies the body whose weight of presence in the trigger
 * volume sets it going. Each round then steps the engine, compares the occupant's bottom with the
 * elevator's top, and destroys both so that the next round can use the same hole.
 */
#include "elements/ElevatorFixture.h"
#include "support/Character.h"
#include "support/EngineTest.h"

#include "elements/CollisionMoveBox.h"
#include "elements/CollisionMoveBoxInteractor.h"
#include "elements/ElevatorInteractor.h"
#include "elements/ElevatorOneDimension.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "player/PlayerController.h"
#include "player/move/RigidbodyMoveController.h"
#include "support/Boxes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Platform;
using Tessaro::ElevatorStates;
using Tessaro::Game::ElevatorOneDimension;
using Tessaro::Game::Player::PlayerController;

namespace {

// A floor of unit blocks (tops at y = 0) with a one-axis elevator in the hole at the origin, its top
// flush with the floor, rising 1 at 0.5 units per second while something stands in its volume.
class ElevatorRideTest : public TestSupport::EngineTest {
protected:
    TestSupport::EventLog events{engine};
    // Set by lift(), which has to run before top() is used; after a round destroys the elevator,
    // the pointer is stale until the next lift().
    ElevatorOneDimension* elevator = nullptr;

    void SetUp() override {
        engine.addSystem<PhysicsWorld>();
        for (int x = -3; x <= 3; ++x) {
            for (int z = -1; z <= 1; ++z) {
                // Leaves out the block at the origin, where the elevator goes, so 20 of the 21
                // cells are filled.
                if (x != 0 || z != 0) {
                    TestSupport::box(engine, "floor", {float(x), -0.5f, float(z)});
                }
            }
        }
    }
    ElevatorOneDimension& lift(ElevatorStates initial = ElevatorStates::SUNKEN) {
        // The object is placed where the elevator stands in its initial state: a RAISED one is
        // created at height 1 and sinks to 0, a SUNKEN one the other way round.
        elevator = &TestSupport::addElevator<ElevatorOneDimension>(
            engine, {0, initial == ElevatorStates::RAISED ? 1.0f : 0.0f, 0}, [initial](ElevatorOneDimension& e) {
                e.initialState = initial;
                e.sceneObject().addComponent<Tessaro::Game::ElevatorInteractor>();
            });
        TestSupport::watchElevator(events, *elevator);
        return *elevator;
    }
    // The body of a push box standing with its bottom at `bottom`.
    RigidBody& pushBox(glm::vec3 bottom) {
        SceneObject& made = object("box");
        // Kept inactive until the references between the components are set, so that none of them
        // starts with an empty moveController or outerCollider.
        made.setActive(false);
        made.transform().setPosition(bottom + glm::vec3(0, 0.5f, 0));
        Collider& outer = made.addComponent<Collider>();
        RigidBody& body = made.addComponent<RigidBody>();
        // Keeps the box upright, which bottom() relies on when it takes off a fixed half unit.
        body.setConstraints(RigidBodyConstraints::FreezeRotation);
        auto& mover = made.addComponent<Tessaro::Move::RigidbodyMoveController>();
        mover.rigidbody = body;
        auto& piece = made.addComponent<Tessaro::Game::CollisionMoveBox>();
        piece.moveController = mover;
        piece.outerCollider = outer;
        made.addComponent<Tessaro::Game::CollisionMoveBoxInteractor>();
        made.setActive(true);
        return body;
    }
    RigidBody& character(glm::vec3 feet) {
        return *TestSupport::buildCharacter(scene(), feet).moveController->Rigidbody();
    }
    float top() const { return elevator->Rigidbody()->position().y; }
    // Serves both occupants, since the body's position lies half a unit above the underside of the
    // push box and above the player's feet alike.
    static float bottom(const RigidBody& body) { return body.position().y - 0.5f; }
    // Adding 0.5 before the cast rounds to the nearest frame, so a product that falls just below a
    // whole number doesn't lose one.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
};

TEST_F(ElevatorRideTest, TheElevatorRisesWhileThePlayerOrABoxStandsOnItAndSinksWhenItLeaves) {
    struct Case {
        const char* name;
        std::function<RigidBody&(glm::vec3)> make;
    };
    const std::vector<Case> cases{
        {"the player", [this](glm::vec3 at) -> RigidBody& { return character(at); }},
        {"a push box", [this](glm::vec3 at) -> RigidBody& { return pushBox(at); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the log of the round before, as the comparison at the end expects the four
        // events of one ride.
        events.take();
        lift();
        RigidBody& occupant = c.make({0, 0, 0});
        // The rise of 1 at 0.5 units per second takes 2 s, so after half a second it is under way
        // and after the next 4 s long over.
        seconds(0.5);
        EXPECT_EQ(elevator->State(), ElevatorStates::RAISING);
        seconds(4.0);
        EXPECT_EQ(elevator->State(), ElevatorStates::RAISED) << "still occupied, so it stays up";
        EXPECT_NEAR(bottom(occupant), 1.0f, 1e-5f) << "carried up to the top";

        // Half a unit above the floor is the body's centre when its bottom rests at y = 0; x = 2
        // is well outside the trigger volume.
        occupant.setPosition({2, 0.5f, 0}); // off onto the floor
        seconds(0.5);
        EXPECT_EQ(elevator->State(), ElevatorStates::SINKING);
        seconds(3.0);
        EXPECT_EQ(elevator->State(), ElevatorStates::SUNKEN);
        // Compared exactly: the elevator has to end on its sunken height itself, not merely close
        // to it.
        EXPECT_EQ(top(), 0.0f);
        EXPECT_EQ(events.names, (std::vector<std::string>{"raiseStart", "raised", "sinkStart", "sunken"}));
        engine.destroy(occupant.sceneObject());
        engine.destroy(elevator->sceneObject());
        frame();
    }
}

// Drawn at 60 frames a second over physics steps of 0.02 s: each frame the character's feet are
// where the elevator's top is, never lower than the frame before on the way up (nor higher on
// the way down), and at the end exactly on the arrival height.
TEST_F(ElevatorRideTest, ThePlayerIsCarriedFlushWithoutJitterAndStopsFlushAtEachEnd) {
    struct Case {
        ElevatorStates initial;
        float from;
        float to;
    };
    for (const Case c : {Case{ElevatorStates::SUNKEN, 0.0f, 1.0f}, Case{ElevatorStates::RAISED, 1.0f, 0.0f}}) {
        SCOPED_TRACE(Tessaro::ElevatorStatesExtension::getName(c.initial));
        lift(c.initial);
        RigidBody& player = character({0, c.from, 0});
        frames(3);
        // An occupied elevator stays up by itself, so the downward ride has to be asked for.
        if (c.initial == ElevatorStates::RAISED) {
            elevator->sink(); // the scene lets it down with the player on it
        }
        // Multiplying by the sign lets one check serve both ways: sinking from 0.50 to 0.49 gives
        // -0.01 * -1 = 0.01, which counts as progress.
        const float direction = c.to > c.from ? 1.0f : -1.0f;
        float last = bottom(player);
        int moving = 0;
        // The ride takes about 120 frames; the rest of the 200 check that the player doesn't
        // bounce after the arrival.
        for (int i = 0; i < 200; ++i) {
            frame();
            const float feet = bottom(player);
            ASSERT_GE((feet - last) * direction, -1e-6f) << "frame " << i << ": went back by " << last - feet;
            ASSERT_NEAR(feet, top(), 1e-4f) << "frame " << i << ": not standing on the top";
            moving += feet != last ? 1 : 0;
            last = feet;
        }
        // Without this the loop would also pass if elevator and player both stood still. In 2 s
        // there are 120 frames and 100 physics steps, so 80 is below either count.
        EXPECT_GT(moving, 80) << "it did ride along";
        EXPECT_FLOAT_EQ(bottom(player), c.to);
        seconds(1.0);
        EXPECT_FLOAT_EQ(bottom(player), c.to) << "and rests there";
        EXPECT_EQ(player.velocity(), glm::vec3(0.0f));
        engine.destroy(player.sceneObject());
        engine.destroy(elevator->sceneObject());
        frame();
    }
}

} // namespace
