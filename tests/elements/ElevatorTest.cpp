/*
 * Drives one-axis and multi-move elevators through simulated frames and checks what they report
 * and where they stop. The fixture builds an elevator, connects its four motion events to a log
 * and runs one frame so that it starts. A test then calls raise() or sink(), advances the clock,
 * and compares event names, event times, state and body position. The log and the engine are
 * shared by the cases looped over inside a test, so those loops empty the record and destroy the
 * old elevator between cases.
 */
#include "elements/ElevatorFixture.h"
#include "support/EngineTest.h"

#include "elements/ElevatorComplex.h"
#include "elements/ElevatorOneDimension.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/move/RigidbodyMoveController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;
using Tessaro::ElevatorStates;
using Tessaro::ElevatorStatesExtension;
using Tessaro::Game::ElevatorComplex;
using Tessaro::Game::ElevatorOneDimension;
using Varnel::Engine::Dimensions;
using Events = std::vector<std::string>;

namespace {

// The time tolerance of the tests. Motions advance in whole steps, so an end can be seen up to one
// step after the exact moment.
constexpr double Frame = 1.0 / 60.0;

class ElevatorTest : public TestSupport::EngineTest {
protected:
    // Bound to the engine of the base class, whose clock stamps each event. Names and times are
    // parallel lists, so events.times[1] belongs to events.names[1].
    TestSupport::EventLog events{engine};

    // Elevators are moved and read through their rigid bodies, so physics is registered before a
    // test body builds one.
    void SetUp() override { engine.addSystem<PhysicsWorld>(); }

    // Places a one-axis elevator at `top` with the given settings and starts it. The returned
    // reference holds until the test destroys the object. With the default height and speed a trip
    // takes 2 s, which is 1 unit at 0.5 units per second.
    ElevatorOneDimension& oneAxis(glm::vec3 top, ElevatorStates initial, Dimensions dimension = Dimensions::Y,
                                  float high = 1.0f) {
        auto& made = TestSupport::addElevator<ElevatorOneDimension>(engine, top, [&](ElevatorOneDimension& e) {
            e.initialState = initial;
            e.dimension = dimension;
            e.elevationHigh = high;
        });
        // Listeners go in before the first frame, so an event sent while starting would show up in
        // the log and break the expected lists.
        TestSupport::watchElevator(events, made);
        frame();
        return made;
    }
    // Up 1 at 1 unit per second, then 2 along +x at 1 unit per second: 3 s each way.
    ElevatorComplex& complex(glm::vec3 top, ElevatorStates initial) {
        auto& made = TestSupport::addElevator<ElevatorComplex>(engine, top, [initial](ElevatorComplex& e) {
            e.initialState = initial;
            e.elevationMoves = {Tessaro::Move::DeltaMove({0, 1, 0}, 1.0f), Tessaro::Move::DeltaMove({2, 0, 0}, 1.0f)};
            // The complex elevator requires this controller on its own object, and the controller
            // has to move the elevator's own body, or the position read by at() would not change.
            auto& mover = e.sceneObject().addComponent<Tessaro::Move::RigidbodyMoveController>();
            mover.rigidbody = *e.Rigidbody();
        });
        TestSupport::watchElevator(events, made);
        frame();
        return made;
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so a product a hair below a whole
    // number does not lose one: 0.5 s gives 30.5, cut to 30 frames.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Reads the physics body, so it needs an elevator that has one.
    static glm::vec3 at(const Tessaro::Game::ElevatorBase& e) { return e.Rigidbody()->position(); }
    // The time from the n-th `from` event to the n-th `to` event.
    double between(const std::string& from, const std::string& to, int n = 0) const {
        // A missing event counts as time -1. If `to` never came, the result is negative and fails
        // the lower bounds; if `from` never came, it is 1 s more than the time of `to`.
        return events.timeOf(to, n) - events.timeOf(from, n);
    }
};

// EXPECT_FLOAT_EQ allows four units in the last place, under 5e-7 near 1, so an elevator that
// stops merely close to its end fails.
void expectAt(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

TEST_F(ElevatorTest, AOneAxisElevatorTravelsItsHeightAlongItsAxisAndEndsExactlyThere) {
    // One request on a fresh elevator. A duration of 0 marks a request for the state it is already
    // in, which must send no events and move nothing.
    struct Case {
        Dimensions dimension;
        ElevatorStates initial;
        float high;
        bool raise; // else sink
        Events expected;
        glm::vec3 end;
        double duration;
    };
    const glm::vec3 start{5, 0, 3};
    // Durations follow from 0.5 units per second: a height of 1 takes 2 s and a height of 2 takes
    // 4 s. The start has different values on each axis, so a move along the wrong one shows in the
    // end position.
    const std::vector<Case> cases{
        {Dimensions::Y, ElevatorStates::SUNKEN, 1.0f, true, {"raiseStart", "raised"}, {5, 1, 3}, 2.0},
        {Dimensions::Y, ElevatorStates::SUNKEN, 1.0f, false, {}, start, 0.0},
        // Raised at the start: it stands where it is and sinks back along -x.
        {Dimensions::X, ElevatorStates::RAISED, 1.0f, false, {"sinkStart", "sunken"}, {4, 0, 3}, 2.0},
        {Dimensions::X, ElevatorStates::RAISED, 1.0f, true, {}, start, 0.0},
        {Dimensions::Z, ElevatorStates::SUNKEN, 2.0f, true, {"raiseStart", "raised"}, {5, 0, 5}, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Varnel::Engine::DimensionsExtension::getName(c.dimension) + " " +
                     ElevatorStatesExtension::getName(c.initial) + (c.raise ? " raise()" : " sink()"));
        // Drops names and times of the previous case, so that the lookups below count from this
        // elevator's first event.
        events.take();
        ElevatorOneDimension& elevator = oneAxis(start, c.initial, c.dimension, c.high);
        expectAt(at(elevator), start);
        c.raise ? elevator.raise() : elevator.sink();
        seconds(c.duration / 2);
        if (c.duration > 0) {
            // Shows that it travels gradually instead of jumping at the end. For a height of 2 the
            // distance must lie between 0.6 and 1.4.
            const float moved = glm::length(at(elevator) - start);
            EXPECT_GT(moved, 0.3f * c.high) << "half way in time, near half way in distance";
            EXPECT_LT(moved, 0.7f * c.high);
        }
        // The spare half second lets the end event arrive, and gives a case of duration 0 some
        // frames in which a wrong motion would show.
        seconds(c.duration / 2 + 0.5);
        EXPECT_EQ(events.names, c.expected);
        if (c.duration > 0) {
            // `expected` is empty when the duration is 0, so it is indexed only inside this check.
            // The motion may not end early, and may end at most one frame late.
            EXPECT_GE(between(c.expected[0], c.expected[1]), c.duration - 1e-6);
            EXPECT_LE(between(c.expected[0], c.expected[1]), c.duration + Frame + 1e-6);
        }
        expectAt(at(elevator), c.end);
        EXPECT_EQ(elevator.State(), c.raise ? ElevatorStates::RAISED : ElevatorStates::SUNKEN);
        engine.destroy(elevator.sceneObject());
        frame();
    }
}

// Stepping on and off again before it arrives: the motion ends at once with its end event and the
// elevator goes back from where it is, at its speed, then rests; asked again it makes a full trip.
TEST_F(ElevatorTest, AOneAxisElevatorReversedMidMotionTurnsBackFromWhereItIs) {
    // `reversal` lists the events up to the return to the initial state, `again` those of the
    // fresh trip that follows.
    struct Case {
        ElevatorStates initial;
        Events reversal;
        Events again;
    };
    const std::vector<Case> cases{
        {ElevatorStates::SUNKEN, {"raiseStart", "raised", "sinkStart", "sunken"}, {"raiseStart", "raised"}},
        {ElevatorStates::RAISED, {"sinkStart", "sunken", "raiseStart", "raised"}, {"sinkStart", "sunken"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ElevatorStatesExtension::getName(c.initial));
        events.take();
        const bool up = c.initial == ElevatorStates::SUNKEN;
        // A raised elevator is placed at its top, so both cases move between y = 0 and y = 1 and
        // can share the checks below.
        ElevatorOneDimension& elevator = oneAxis({0, up ? 0.0f : 1.0f, 0}, c.initial);
        up ? elevator.raise() : elevator.sink();
        seconds(1.0);
        // After 1 s of a 2 s trip it is near 0.5. The wide limits just make sure that it is truly
        // between its ends when reversed.
        const float height = at(elevator).y;
        ASSERT_GT(height, 0.2f);
        ASSERT_LT(height, 0.8f);
        // No frame runs between this reading and the reversal, so the times of the two events it
        // causes can be compared for exact equality.
        const double reversedAt = engine.time().time();
        up ? elevator.sink() : elevator.raise();
        EXPECT_EQ(events.times[1], reversedAt) << "the interrupted motion ends at once";
        EXPECT_EQ(events.times[2], reversedAt);
        seconds(3.0);
        EXPECT_EQ(events.names, c.reversal) << "one end event each, nothing more";
        // The way back is what was covered so far, not the full height. From 0.5 at 0.5 units per
        // second it takes 1 s; an elevator that began raised has 1 - height left to climb.
        const double back = (up ? height : 1.0f - height) / elevator.elevationSpeed;
        EXPECT_GE(events.times[3] - reversedAt, back - 1e-6) << "the remaining way at its speed";
        EXPECT_LE(events.times[3] - reversedAt, back + Frame + 1e-6);
        EXPECT_EQ(elevator.State(), c.initial);
        EXPECT_EQ(at(elevator).y, up ? 0.0f : 1.0f);

        events.take();
        up ? elevator.raise() : elevator.sink();
        seconds(2.5);
        EXPECT_EQ(events.names, c.again);
        EXPECT_NEAR(between(c.again[0], c.again[1]), 2.0, Frame + 1e-6) << "a full trip";
        engine.destroy(elevator.sceneObject());
        frame();
    }
}

// A scene may wire the end events to the opposite request (an elevator that keeps going up and
// down): the listener's request is the one that counts, and the interrupted request adds nothing.
TEST_F(ElevatorTest, AListenerReversingOnTheEndEventOfAnInterruptedMotionMakesOneMotion) {
    ElevatorOneDimension& elevator = oneAxis({0, 1, 0}, ElevatorStates::RAISED);
    // The outer raise() ends the sink, which sends this event, so the listener calls raise() again
    // before the outer call has returned. Two raiseStart entries would mean that both requests
    // started a motion.
    connections += elevator.OnSunken().addListener([&] { elevator.raise(); });
    elevator.sink();
    seconds(1.0);
    elevator.raise();
    seconds(3.0);
    EXPECT_EQ(events.names, (Events{"sinkStart", "sunken", "raiseStart", "raised"}));
    EXPECT_EQ(at(elevator).y, 1.0f);
}

TEST_F(ElevatorTest, AComplexElevatorPlaysItsMovesUpAndBackInReverseEndingExactlyAtEachEnd) {
    ElevatorComplex& elevator = complex({0, 0, 0}, ElevatorStates::SUNKEN);
    // The way down is derived from elevationMoves: the order is reversed and each delta negated,
    // so (0, 1, 0) then (2, 0, 0) becomes (-2, 0, 0) then (0, -1, 0). The size is asserted first
    // because the entries are indexed next.
    ASSERT_EQ(elevator.sinkMoves.size(), 2u);
    EXPECT_EQ(elevator.sinkMoves[0].delta, glm::vec3(-2, 0, 0));
    EXPECT_EQ(elevator.sinkMoves[1].delta, glm::vec3(0, -1, 0));

    elevator.raise();
    seconds(0.5);
    EXPECT_NEAR(at(elevator).x, 0.0f, 1e-6f) << "first up";
    EXPECT_GT(at(elevator).y, 0.2f);
    // Now 2 s in: the first second went up and the next along x. The height gets a looser
    // tolerance mid-motion, while the end position below has to match exactly.
    seconds(1.5);
    EXPECT_NEAR(at(elevator).y, 1.0f, 5e-3f) << "then along x";
    EXPECT_GT(at(elevator).x, 0.3f);
    seconds(1.5);
    EXPECT_EQ(events.names, (Events{"raiseStart", "raised"}));
    EXPECT_NEAR(between("raiseStart", "raised"), 3.0, Frame + 1e-6);
    expectAt(at(elevator), {2, 1, 0});

    elevator.sink();
    // Half of the 2 s leg along x, so the height must not have started to drop yet.
    seconds(1.0);
    EXPECT_NEAR(at(elevator).y, 1.0f, 5e-3f) << "back along x first";
    EXPECT_LT(at(elevator).x, 1.7f);
    seconds(2.5);
    EXPECT_EQ(events.names, (Events{"raiseStart", "raised", "sinkStart", "sunken"}));
    expectAt(at(elevator), {0, 0, 0});
    EXPECT_EQ(elevator.State(), ElevatorStates::SUNKEN);
}

// Stepping off while it rises lets it arrive first; the latest request is the one it ends on.
TEST_F(ElevatorTest, AComplexElevatorFinishesItsMotionBeforeReversing) {
    struct Case {
        const char* name;
        ElevatorStates initial;
        std::vector<bool> requests; // true: raise; one per half second, the first at once
        Events expected;
        ElevatorStates end;
    };
    const std::vector<Case> cases{
        {"off while rising",
         ElevatorStates::SUNKEN,
         {true, false},
         {"raiseStart", "raised", "sinkStart", "sunken"},
         ElevatorStates::SUNKEN},
        {"on while sinking",
         ElevatorStates::RAISED,
         {false, true},
         {"sinkStart", "sunken", "raiseStart", "raised"},
         ElevatorStates::RAISED},
        {"off and on again while rising",
         ElevatorStates::SUNKEN,
         {true, false, true},
         {"raiseStart", "raised"},
         ElevatorStates::RAISED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.take();
        const bool up = c.initial == ElevatorStates::SUNKEN;
        // A raised elevator starts at (2, 1, 0), the sum of its moves, so sinking brings it to the
        // origin.
        ElevatorComplex& elevator = complex(up ? glm::vec3(0, 0, 0) : glm::vec3(2, 1, 0), c.initial);
        // At most three requests at half-second spacing take 1.5 s, well inside the 3 s of the
        // first motion, so a single start event is expected after the loop.
        for (bool raise : c.requests) {
            raise ? elevator.raise() : elevator.sink();
            seconds(0.5);
        }
        EXPECT_EQ(events.names.size(), 1u) << "nothing reversed mid-motion";
        // Long enough for the rest of the first motion and a whole second one, 6 s in all.
        seconds(7.0);
        EXPECT_EQ(events.names, c.expected);
        EXPECT_NEAR(between(c.expected[0], c.expected[1]), 3.0, Frame + 1e-6) << "the first motion ran whole";
        // Two of the cases end on the opposite request and so have a second motion. In the third,
        // the last request agrees with the running motion and nothing follows it.
        if (c.expected.size() == 4) {
            EXPECT_LE(between(c.expected[1], c.expected[2]), Frame + 1e-6) << "reversed right after it arrived";
        }
        EXPECT_EQ(elevator.State(), c.end);
        expectAt(at(elevator), c.end == ElevatorStates::RAISED ? glm::vec3(2, 1, 0) : glm::vec3(0, 0, 0));
        engine.destroy(elevator.sceneObject());
        frame();
    }
}

// Each is reported once when it starts, and the piece then ignores requests instead of failing on
// every one of them.
TEST_F(ElevatorTest, MisBuiltElevatorsSayWhatIsWrongAndStayPut) {
    struct Case {
        const char* error;
        // Builds the faulty elevator when called, after the old errors are cleared. Returning the
        // base type lets both kinds share one list.
        std::function<Tessaro::Game::ElevatorBase&()> make;
    };
    const std::vector<Case> cases{
        {"MissingComponentException: ElevatorOneDimension: A RigidBody on the elevator's own object is required",
         [&]() -> Tessaro::Game::ElevatorBase& { return object("bare").addComponent<ElevatorOneDimension>(); }},
        {"ArgumentException: Dimension NONE is not supported for unit vector3 calculation",
         [&]() -> Tessaro::Game::ElevatorBase& {
             return oneAxis({0, 0, 0}, ElevatorStates::SUNKEN, Dimensions::NONE);
         }},
        {"ArgumentException: Dimension W is not supported for unit vector3 calculation",
         [&]() -> Tessaro::Game::ElevatorBase& {
             return oneAxis({0, 0, 0}, ElevatorStates::SUNKEN, Dimensions::W);
         }},
        {"ArgumentException: ElevatorOneDimension: dimension must be X, Y or Z, not ALL",
         [&]() -> Tessaro::Game::ElevatorBase& {
             return oneAxis({0, 0, 0}, ElevatorStates::SUNKEN, Dimensions::ALL);
         }},
        {"ArgumentException: ElevatorOneDimension: elevationSpeed must be greater than 0",
         [&]() -> Tessaro::Game::ElevatorBase& {
             return TestSupport::addElevator<ElevatorOneDimension>(
                 engine, {0, 0, 0}, [](ElevatorOneDimension& e) { e.elevationSpeed = 0; });
         }},
        {"ArgumentException: ElevatorOneDimension: Initial state can't be RAISING",
         [&]() -> Tessaro::Game::ElevatorBase& {
             return oneAxis({0, 0, 0}, ElevatorStates::RAISING);
         }},
        {"MissingComponentException: ElevatorComplex: A RigidbodyMoveController on the elevator's own object is "
         "required",
         [&]() -> Tessaro::Game::ElevatorBase& {
             return TestSupport::addElevator<ElevatorComplex>(engine, {0, 0, 0});
         }},
        {"ArgumentException: ElevatorComplex: the speed of elevation move 1 must be greater than 0",
         [&]() -> Tessaro::Game::ElevatorBase& {
             // The error counts moves from 0, so the second one is at fault. The controller is
             // added as well, leaving the speed as the one thing wrong.
             return TestSupport::addElevator<ElevatorComplex>(engine, {0, 0, 0}, [](ElevatorComplex& e) {
                 e.elevationMoves = {Tessaro::Move::DeltaMove({0, 1, 0}, 1.0f),
                                     Tessaro::Move::DeltaMove({1, 0, 0}, 0.0f)};
                 e.sceneObject().addComponent<Tessaro::Move::RigidbodyMoveController>().rigidbody = *e.Rigidbody();
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        engine.clearReportedErrors();
        Tessaro::Game::ElevatorBase& elevator = c.make();
        frame();
        const ElevatorStates before = elevator.State();
        // Taken from the transform, because at() goes through the rigid body and the first case
        // has none.
        const glm::vec3 where = elevator.transform().position();
        // Alternating requests ensure that a working elevator would be asked to leave its state,
        // whichever end it rests at.
        elevator.raise();
        elevator.sink();
        elevator.raise();
        seconds(3.0);
        // One error after three requests and 180 frames shows that it is not reported again. The
        // assert also guards the index below.
        ASSERT_EQ(engine.reportedErrors().size(), 1u);
        EXPECT_EQ(engine.reportedErrors()[0], c.error);
        EXPECT_EQ(elevator.State(), before);
        EXPECT_EQ(elevator.transform().position(), where);
        engine.destroy(elevator.sceneObject());
        frame();
    }
}

} // namespace
