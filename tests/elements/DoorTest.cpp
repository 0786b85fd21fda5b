/*
 * Exercises a two-winged rotation door: which events a request raises, what happens to a request
 * made during a motion, how the wings are posed, and what a touch does. The first group builds
 * doors in code with addRotationDoor, logs their events through watchDoor, steps the engine frame
 * by frame and then compares event names, state and wing yaw. The log is connected before the
 * first frame, so whatever the door raises while starting would show up too. The second group
 * loads a small corridor level and meets the template doors with a walking character, checking the
 * collider, the sound and the timer bar as well.
 */
#include "elements/CharacterLevelFixture.h"
#include "elements/DoorFixture.h"
#include "support/Boxes.h"
#include "support/EngineTest.h"

#include "elements/DoorInteractorSimple.h"
#include "elements/Tree.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Slider.h"

#include <string>
#include <utility>
#include <vector>

using namespace Platform;
using Tessaro::DoorStates;
using Tessaro::Game::TwoSidedRotationDoor;

namespace {

// May open doors: accepts every interaction.
class Opener : public Tessaro::LevelElement, public Tessaro::IDoorOpener {
public:
    bool onInteractionStart(Tessaro::ILevelElement&) override { return true; }
    void onInteractionEnd(Tessaro::ILevelElement&) override {}
};

// A test calls door() at most once, because root and events are shared: a second call would put
// another door and two more wings on the same object and mix both doors' events in one log. Tests
// that need several doors make their own objects and logs.
class DoorTest : public TestSupport::EngineTest {
protected:
    SceneObject& root = object("door");
    TestSupport::EventLog events{engine};

    TwoSidedRotationDoor& door(DoorStates initial) {
        TwoSidedRotationDoor& made = TestSupport::addRotationDoor(root, initial);
        TestSupport::watchDoor(events, made);
        // The door takes up its initial state during this frame, so callers get one whose wings
        // are already posed.
        frame();
        return made;
    }
    // The indices follow the order in which addRotationDoor creates the children, right wing
    // first. Swapping those calls would swap the signs expected of the yaws here.
    SceneObject& right() { return root.child(0); }
    SceneObject& left() { return root.child(1); }
    // The cast drops any fraction of a frame. The durations used with it come out whole, such as
    // 0.25 s as 15 frames and 1.5 s as 90.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f)); }
};

TEST_F(DoorTest, FromEachStateARequestActsAtOnceOrRunsRightAfterTheMotionEnds) {
    // Here events lists what is logged after the request, not the start of a motion that was
    // already running.
    struct Case {
        DoorStates state;
        bool open;
        std::vector<std::string> events;
        DoorStates end;
    };
    // Take OPENING with close(): the running motion finishes first and logs opened, then the
    // waiting request logs startClosing and closed, and the door ends CLOSED. A request for the
    // state the door already has logs nothing.
    const std::vector<Case> cases{
        {DoorStates::CLOSED, true, {"startOpening", "opened"}, DoorStates::OPEN},
        {DoorStates::CLOSED, false, {}, DoorStates::CLOSED},
        {DoorStates::OPEN, false, {"startClosing", "closed"}, DoorStates::CLOSED},
        {DoorStates::OPEN, true, {}, DoorStates::OPEN},
        {DoorStates::OPENING, true, {"opened"}, DoorStates::OPEN},
        {DoorStates::OPENING, false, {"opened", "startClosing", "closed"}, DoorStates::CLOSED},
        {DoorStates::CLOSING, false, {"closed"}, DoorStates::CLOSED},
        {DoorStates::CLOSING, true, {"closed", "startOpening", "opened"}, DoorStates::OPEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Tessaro::DoorStatesExtension::getName(c.state) + (c.open ? " open()" : " close()"));
        const bool moving = c.state == DoorStates::OPENING || c.state == DoorStates::CLOSING;
        // A door can't begin in a moving state, so the OPENING cases start CLOSED and the CLOSING
        // cases start OPEN; the motion is then set off below.
        TwoSidedRotationDoor& piece =
            TestSupport::addRotationDoor(object("door"), c.state == DoorStates::OPENING   ? DoorStates::CLOSED
                                                         : c.state == DoorStates::CLOSING ? DoorStates::OPEN
                                                                                          : c.state);
        TestSupport::EventLog seen{engine};
        TestSupport::watchDoor(seen, piece);
        frame();
        if (moving) {
            c.state == DoorStates::OPENING ? piece.open() : piece.close();
            // A motion lasts 0.5 s, or 30 frames, so after 10 the wings are about a third of the
            // way and the request arrives in mid-motion.
            frames(10);
            ASSERT_EQ(piece.State(), c.state);
            // Drops the startOpening or startClosing of the preparation, so that index 0 of the
            // log is the first event after the request.
            seen.take();
        }
        c.open ? piece.open() : piece.close();
        // The longest case needs the remaining 20 frames and a full reverse motion of 30; 90
        // frames cover both with room to spare.
        seconds(1.5f);
        EXPECT_EQ(seen.names, c.events);
        EXPECT_EQ(piece.State(), c.end);
        // The left wing mirrors the right, hence the negated yaw below. One frame of motion is 90
        // / 30 = 3 degrees, far beyond the tolerance of wingAt, so stopping a frame short would
        // fail.
        const float yaw = c.end == DoorStates::OPEN ? 90.0f : 0.0f;
        EXPECT_TRUE(TestSupport::wingAt(*piece.rightDoor, yaw)) << "exactly at the end of the motion";
        EXPECT_TRUE(TestSupport::wingAt(*piece.leftDoor, -yaw));
        // Three events occur just in the two cases where the request opposes the running motion.
        // Entry 0 is then the end of the first motion and entry 1 the start of the second; the
        // 1e-6 absorbs rounding in the times.
        if (c.events.size() == 3) {
            // The reversal starts in the frame after the first motion ended.
            EXPECT_LE(seen.times[1] - seen.times[0], 1.0 / 60.0 + 1e-6);
        }
    }
}

TEST_F(DoorTest, TheWingsTurnTheOppositeWaysDuringAMotion) {
    TwoSidedRotationDoor& piece = door(DoorStates::CLOSED);
    EXPECT_TRUE(TestSupport::wingAt(right(), 0.0f));
    piece.open();
    // Half of the 0.5 s motion puts the right wing near 45 degrees. The bounds of 30 and 60 leave
    // five frames of 3 degrees on either side.
    seconds(0.25f);
    const glm::vec3 r = right().transform().localEulerAngles();
    const glm::vec3 l = left().transform().localEulerAngles();
    EXPECT_GT(r.y, 30.0f);
    EXPECT_LT(r.y, 60.0f);
    // The left yaw may be reported as -45 or as 315. Adding 360 and taking the remainder turns
    // both into 315, which is 360 minus the right wing's 45.
    EXPECT_NEAR(std::fmod(l.y + 360.0f, 360.0f), 360.0f - r.y, 1e-3f);
}

TEST_F(DoorTest, RequestsRepeatedDuringAMotionReverseItOnceOnly) {
    TwoSidedRotationDoor& piece = door(DoorStates::OPEN);
    piece.close();
    // Five of the 30 frames have passed, so the three requests below, one of them a frame later,
    // all fall within the closing motion.
    frames(5);
    // Touched by two colliders and asked again by the scene: three opens while it closes.
    piece.open();
    piece.open();
    frame();
    piece.open();
    seconds(1.5f);
    EXPECT_EQ(events.take(), (std::vector<std::string>{"startClosing", "closed", "startOpening", "opened"}));
    piece.close();
    // Far longer than the closing needs: a leftover open request would have time to run and add
    // its events to the log.
    seconds(3.0f);
    EXPECT_EQ(events.take(), (std::vector<std::string>{"startClosing", "closed"}))
        << "no request left over to open it again";
    EXPECT_EQ(piece.State(), DoorStates::CLOSED);
}

// A request waiting for the motion to end is dropped once it no longer stands: the opposite was
// asked for since, or the door got there another way (a listener of the motion's end). A stale one
// would reverse some later motion that nobody asked to reverse.
TEST_F(DoorTest, AWaitingRequestGoesOnceItIsTakenBackOrAnswered) {
    using Lines = std::vector<std::string>;
    {
        SCOPED_TRACE("taken back");
        TwoSidedRotationDoor& piece = door(DoorStates::OPEN);
        piece.close();
        frames(5);
        piece.open();
        piece.close(); // changed its mind: closed it is
        seconds(1.5f);
        EXPECT_EQ(events.take(), (Lines{"startClosing", "closed"}));
        EXPECT_EQ(piece.State(), DoorStates::CLOSED);
        // The same change of mind in the other direction, on the same door, which also shows that
        // the dropped request left nothing behind.
        piece.open();
        frames(5);
        piece.close();
        piece.open();
        seconds(1.5f);
        EXPECT_EQ(events.take(), (Lines{"startOpening", "opened"}));
        EXPECT_EQ(piece.State(), DoorStates::OPEN);
    }
    {
        SCOPED_TRACE("answered another way");
        // The fixture's root already carries a door, so this part uses an object and a log of its
        // own.
        SceneObject& other = object("other door");
        TwoSidedRotationDoor& piece = TestSupport::addRotationDoor(other, DoorStates::OPEN);
        TestSupport::EventLog seen{engine};
        TestSupport::watchDoor(seen, piece);
        frame();
        bool reopen = true;
        connections += piece.OnClosed().addListener([&] {
            // The exchange returns the old value and stores false, so the listener reopens the
            // door after the first closing and leaves the second one alone.
            if (std::exchange(reopen, false)) {
                piece.open();
            }
        });
        piece.close();
        frames(5);
        piece.open(); // waits for the close to end; the listener opens it first
        seconds(1.5f);
        EXPECT_EQ(seen.take(), (Lines{"startClosing", "closed", "startOpening", "opened"}));
        piece.close();
        seconds(3.0f);
        EXPECT_EQ(seen.take(), (Lines{"startClosing", "closed"})) << "no request left over to open it again";
        EXPECT_EQ(piece.State(), DoorStates::CLOSED);
    }
}

TEST_F(DoorTest, AMovingInitialStateFailsBeforeTheFirstFrame) {
    for (DoorStates initial : {DoorStates::OPENING, DoorStates::CLOSING}) {
        // Clears the error of the previous round, so the count of one below belongs to this door.
        engine.clearReportedErrors();
        TestSupport::addRotationDoor(object("door"), initial);
        frame();
        // An assertion that stops the test, because the next line reads entry 0.
        ASSERT_EQ(engine.reportedErrors().size(), 1u);
        EXPECT_EQ(engine.reportedErrors()[0], "ArgumentException: TwoSidedRotationDoor: Initial state can't be " +
                                                  Tessaro::DoorStatesExtension::getName(initial));
    }
}

TEST_F(DoorTest, AnOpenInitialStatePosesTheWingsOpen) {
    door(DoorStates::OPEN);
    EXPECT_TRUE(TestSupport::wingAt(right(), 90.0f));
    EXPECT_TRUE(TestSupport::wingAt(left(), -90.0f));
    // The log was connected before the first frame, so being posed open at the start counts as no
    // opening and raises no event.
    EXPECT_TRUE(events.names.empty());
}

TEST_F(DoorTest, OnlyADoorOpenerOpensItByTouch) {
    engine.addSystem<PhysicsWorld>();
    // The box is 0.2 thick, which puts the face that the bodies run into at z = -0.1.
    root.addComponent<Collider>().setSize({1, 1, 0.2f});
    TwoSidedRotationDoor& piece = TestSupport::addRotationDoor(root, DoorStates::CLOSED);
    root.addComponent<Tessaro::Game::DoorInteractorSimple>();

    // A piece that is no opener, then a bare box, then an opener run into it from -Z.
    RigidBody& tree = TestSupport::bodyBox(engine, "tree", {0, 0, -1}, {.size = glm::vec3(0.8f)}, {.gravity = false});
    tree.sceneObject().addComponent<Tessaro::Game::Tree>();
    tree.setVelocity({0, 0, 2});
    RigidBody& bare = TestSupport::bodyBox(engine, "bare", {0, 0, -3}, {.size = glm::vec3(0.8f)}, {.gravity = false});
    bare.setVelocity({0, 0, 2});
    frames(60, 0.02f);
    EXPECT_EQ(piece.State(), DoorStates::CLOSED);

    // The opener starts where the tree did and needs a free path to the door.
    engine.destroy(tree.sceneObject());
    engine.destroy(bare.sceneObject());
    RigidBody& opener =
        TestSupport::bodyBox(engine, "opener", {0, 0, -1}, {.size = glm::vec3(0.8f)}, {.gravity = false});
    opener.sceneObject().addComponent<Opener>();
    opener.setVelocity({0, 0, 2});
    // The opener's front is at z = -0.6 and has 0.5 to go at 2 units per second, so it touches
    // after 0.25 s; 15 steps of 0.02 s make 0.3 s. The door is still turning by then, hence the
    // check for not CLOSED instead of OPEN.
    frames(15, 0.02f);
    EXPECT_NE(piece.State(), DoorStates::CLOSED);
}

// The shipped doors: the character spawns at the origin, the door stands two ahead and a wall
// closes the corridor five ahead; the timed door and the open one stand to the right.
constexpr const char* Corridor = R"({"format": 2, "objects": [
    {"id": "spawn", "position": [0, 0.5, 0],
     "components": [{"type": "PlayerSpawner", "spawnOnStart": true, "characterTemplates": ["Characters/Pelko"]}]},
    {"id": "door", "template": "Pieces/Door", "position": [0, 0, 2]},
    {"id": "open", "template": "Pieces/OpenDoor", "position": [3, 0, 2]},
    {"id": "timed", "template": "Pieces/TimedDoor", "position": [2, 0, 2]}],
  "grids": [{"id": "floor", "origin": [-1, -0.5, -1], "palette": {"#": "Blocks/Floor"},
             "layers": [["#####", "#####", "#####", "#####", "#####", "#####", "#####", "#####"]]},
            {"id": "wall", "origin": [-1, 0.5, 5], "palette": {"W": "Blocks/Wall"}, "layers": [["WWWWW"]]}]})";

class DoorTemplateTest : public TestSupport::CharacterLevelTest {
protected:
    DoorTemplateTest() : CharacterLevelTest(Corridor) {}
    // Looks a door up by its object's name, such as "Open Door", which differs from the id "open"
    // in the level text.
    TwoSidedRotationDoor& door(const std::string& name) { return piece<TwoSidedRotationDoor>(name); }
};

TEST_F(DoorTemplateTest, TheCharacterStopsAtTheDoorWhichOpensAndThenRunsThrough) {
    TwoSidedRotationDoor& plain = door("Door");
    run({0, 0, 1});
    // The door's cell is centred on z = 2 and begins at 1.5, so the feet are expected at 1.05.
    EXPECT_NEAR(feet().z, 1.5f - 0.45f, 1e-4f) << "on the grid before the closed door's cell";
    // No open() is called: the character's touch has set the door off, and these frames let it
    // finish.
    frames(60);
    EXPECT_EQ(plain.State(), DoorStates::OPEN);
    EXPECT_FALSE(plain.sceneObject().getComponent<Collider>()->enabled()) << "the doorway is free";
    // The cast is unchecked and holds as long as the engine of this fixture runs on a
    // NullAudioBackend.
    const auto& backend = static_cast<const NullAudioBackend&>(engine.findSystem<AudioSystem>()->backend());
    ASSERT_FALSE(backend.entries(NullAudioBackend::Kind::Start).empty());
    EXPECT_EQ(backend.entries(NullAudioBackend::Kind::Start).back().clip, "door");

    run({0, 0, 1});
    EXPECT_NEAR(feet().z, 5.0f - 0.5f - 0.45f, 1e-4f) << "through the doorway to the wall";

    plain.close();
    frames(60);
    EXPECT_TRUE(plain.sceneObject().getComponent<Collider>()->enabled());
    EXPECT_EQ(door("Open Door").State(), DoorStates::OPEN);
    EXPECT_FALSE(door("Open Door").sceneObject().getComponent<Collider>()->enabled());
}

TEST_F(DoorTemplateTest, TheTimedDoorShowsItsTimeDrainingAboveItAndClosesWhenItRunsOut) {
    TwoSidedRotationDoor& timed = door("Timed Door");
    // The slider's object is inactive at this point, so the search has to include inactive
    // objects. The name check then makes sure that the parent found is the timer bar.
    SceneObject& bar = *engine.findObjectOfType<Slider>(true)->sceneObject().parent();
    ASSERT_EQ(bar.name(), "Timer Bar");
    SceneObject& slider = bar.child(0);
    const Transform& fill = slider.child(1).transform();
    // Read before the timer runs, as the scale of a full bar against which the later one is
    // measured.
    const float full = fill.localScale().x;
    EXPECT_FALSE(slider.activeSelf());
    timed.open();
    frames(60);
    EXPECT_TRUE(slider.activeSelf());
    frames(126); // 2.5 s into the 5 s, which began when the door had opened (0.6 s)
    // 60 + 126 frames are 3.1 s; less the 0.6 s of opening that leaves 2.5 of 5 s, so half the
    // bar. The tolerance of 0.03 is 0.15 s, or nine frames.
    EXPECT_NEAR(fill.localScale().x / full, 0.5f, 0.03f);
    EXPECT_LT(fill.localPosition().x, 0.0f) << "it empties towards its left end";
    // Now 386 frames, about 6.4 s, have passed. The time ran out at 5.6 s, which leaves some 0.8 s
    // for the door to close.
    frames(200);
    EXPECT_EQ(timed.State(), DoorStates::CLOSED);
    EXPECT_FALSE(slider.activeSelf());
}

} // namespace
