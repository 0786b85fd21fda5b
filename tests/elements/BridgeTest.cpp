/*
 * Bridges are checked first alone, with a bare part and a half-second turn, and then as the
 * shipped template in a small level that the character runs through. A bridge rests as CROSSABLE
 * or UNCROSSABLE and passes through a turning state in between, raising an event at the start and
 * the end of each turn. A request made during a turn waits for its end, and the event logs show
 * this order and its timing. Initial state, target and animation are set before the first frame,
 * because the bridge takes up its initial state there.
 */
#include "elements/CharacterLevelFixture.h"
#include "elements/EventLog.h"
#include "support/EngineTest.h"

#include "elements/RotationBridge.h"
#include "platform/Transform.h"
#include "scripting/animation/VectorAnimation.h"

#include <string>
#include <utility>
#include <vector>

using namespace Platform;
using Tessaro::BridgeStates;
using Tessaro::Game::RotationBridge;

namespace {

// Logs the bridge's four events as startToCrossable, crossable, startToUncrossable and uncrossable.
void watchBridge(TestSupport::EventLog& log, Tessaro::IBridge& bridge) {
    log.connect(bridge.OnStartToCrossable(), "startToCrossable");
    log.connect(bridge.OnCrossable(), "crossable");
    log.connect(bridge.OnStartToUncrossable(), "startToUncrossable");
    log.connect(bridge.OnUncrossable(), "uncrossable");
}

// Compares what the rotations do to two axes, which together fix a rotation. Comparing quaternions
// directly would fail for q and -q, although both turn the part the same way.
bool rotatedTo(const Transform& part, glm::vec3 degrees) {
    const glm::quat expected = Transform::fromEuler(degrees);
    for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)}) {
        if (glm::length(part.localRotation() * axis - expected * axis) > 2e-5f) {
            return false;
        }
    }
    return true;
}

class BridgeTest : public TestSupport::EngineTest {
protected:
    TestSupport::EventLog events{engine};

    // Its part turns 0 → 90 degrees about X linearly in 0.5 s; positions are the defaults.
    RotationBridge& bridge(BridgeStates initial, const std::string& name = "bridge") {
        SceneObject& root = object(name);
        auto& made = root.addComponent<RotationBridge>();
        made.initialState = initial;
        made.target = root.createChild("part").transform();
        // The animation describes raising: 0 degrees is the lowered, crossable end and 90 the
        // raised one. Lowering runs from 90 back to 0.
        made.rotateUpAnimation = Tessaro::Animation::VectorAnimation::linear({0, 0, 0}, {90, 0, 0}, 0.5f);
        return made;
    }
    RotationBridge& started(BridgeStates initial) {
        RotationBridge& made = bridge(initial);
        // Watching begins before the first frame, so an event raised while taking up the initial
        // state would show up in the log too.
        watchBridge(events, made);
        frame();
        return made;
    }
    // Counts 60 frames to the second and cuts off fractions: 0.25 s gives 15 frames.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f)); }
};

TEST_F(BridgeTest, AnUncrossableBridgeStandsUpAndLowersInTheAnimationsTimeExactlyIntoPlace) {
    RotationBridge& piece = started(BridgeStates::UNCROSSABLE);
    const Transform& part = *piece.target;
    EXPECT_TRUE(rotatedTo(part, {90, 0, 0}));
    EXPECT_EQ(part.localPosition(), glm::vec3(0, 0, 0.125f));

    const double asked = engine.time().time();
    piece.toCrossable();
    EXPECT_EQ(piece.State(), BridgeStates::TO_CROSSABLE);
    EXPECT_EQ(events.names, std::vector<std::string>{"startToCrossable"});
    // Half of the 0.5 s turn. The part has left 0.125 and not yet reached 0; the bounds are wide
    // because they need to show no more than a move under way.
    seconds(0.25f);
    EXPECT_GT(part.localPosition().z, 0.02f);
    EXPECT_LT(part.localPosition().z, 0.105f);
    seconds(0.5f);
    EXPECT_EQ(events.names, (std::vector<std::string>{"startToCrossable", "crossable"}));
    // A turn can end only on a frame, so it may take up to one frame longer than 0.5 s; the tiny
    // extra covers rounding.
    EXPECT_NEAR(events.times[1] - asked, 0.5, 1.0 / 60.0 + 1e-6);
    EXPECT_EQ(piece.State(), BridgeStates::CROSSABLE);
    EXPECT_TRUE(rotatedTo(part, {0, 0, 0}));
    // An exact comparison: the end value itself has to be applied, since the last step of the
    // interpolation could stop slightly short of it.
    EXPECT_EQ(part.localPosition(), glm::vec3(0.0f)) << "flat in the walking surface, not a frame short";
}

TEST_F(BridgeTest, FromEachStateARequestActsAtOnceOrRunsRightAfterTheTurnEnds) {
    struct Case {
        BridgeStates state;
        bool toCrossable;
        std::vector<std::string> events;
        BridgeStates end;
    };
    // Each row gives the state at the time of the request, the request, the events that follow it
    // and the final state. Asking a turning bridge for the opposite gives three events: the end of
    // the running turn, then the start and end of the turn back.
    const std::vector<Case> cases{
        {BridgeStates::UNCROSSABLE, true, {"startToCrossable", "crossable"}, BridgeStates::CROSSABLE},
        {BridgeStates::UNCROSSABLE, false, {}, BridgeStates::UNCROSSABLE},
        {BridgeStates::CROSSABLE, false, {"startToUncrossable", "uncrossable"}, BridgeStates::UNCROSSABLE},
        {BridgeStates::CROSSABLE, true, {}, BridgeStates::CROSSABLE},
        {BridgeStates::TO_CROSSABLE, true, {"crossable"}, BridgeStates::CROSSABLE},
        {BridgeStates::TO_CROSSABLE,
         false,
         {"crossable", "startToUncrossable", "uncrossable"},
         BridgeStates::UNCROSSABLE},
        {BridgeStates::TO_UNCROSSABLE, false, {"uncrossable"}, BridgeStates::UNCROSSABLE},
        {BridgeStates::TO_UNCROSSABLE, true, {"uncrossable", "startToCrossable", "crossable"}, BridgeStates::CROSSABLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Tessaro::BridgeStatesExtension::getName(c.state) +
                     (c.toCrossable ? " toCrossable()" : " toUncrossable()"));
        const bool turning = c.state == BridgeStates::TO_CROSSABLE || c.state == BridgeStates::TO_UNCROSSABLE;
        // A turning state is not allowed as the initial one, so such a case starts from the rest
        // state before it and is sent on its way below.
        RotationBridge& piece = bridge(c.state == BridgeStates::TO_CROSSABLE     ? BridgeStates::UNCROSSABLE
                                       : c.state == BridgeStates::TO_UNCROSSABLE ? BridgeStates::CROSSABLE
                                                                                 : c.state);
        // Bridges from earlier cases stay in the scene, so each case has its own log that listens
        // to its own bridge.
        TestSupport::EventLog seen{engine};
        watchBridge(seen, piece);
        frame();
        if (turning) {
            c.state == BridgeStates::TO_CROSSABLE ? piece.toCrossable() : piece.toUncrossable();
            // Ten frames are about 0.17 s, well inside the 0.5 s turn. Emptying the log then
            // removes the start event of this preparing turn, leaving what the request under test
            // causes.
            frames(10);
            seen.take();
        }
        c.toCrossable ? piece.toCrossable() : piece.toUncrossable();
        // Long enough for the worst case: about 0.33 s left of the running turn and 0.5 s for the
        // turn back.
        seconds(1.5f);
        EXPECT_EQ(seen.names, c.events);
        EXPECT_EQ(piece.State(), c.end);
        EXPECT_TRUE(rotatedTo(*piece.target, c.end == BridgeStates::CROSSABLE ? glm::vec3(0) : glm::vec3(90, 0, 0)));
        if (c.events.size() == 3) {
            // With three events, the first is the end of the old turn and the second the start of
            // the new one.
            EXPECT_LE(seen.times[1] - seen.times[0], 1.0 / 60.0 + 1e-6) << "turns back in the next frame";
        }
    }
}

TEST_F(BridgeTest, RequestsRepeatedDuringATurnTurnItBackOnceOnly) {
    RotationBridge& piece = started(BridgeStates::UNCROSSABLE);
    piece.toCrossable();
    frames(5);
    // The same request twice during the turn must count as one waiting request.
    piece.toUncrossable();
    piece.toUncrossable();
    seconds(1.5f);
    // The bridge has been lowered and raised again by now. If the second of the two requests were
    // still waiting, it would raise the bridge once more after this turn, and 3 s leave ample time
    // for that to show.
    piece.toCrossable();
    seconds(3.0f);
    EXPECT_EQ(events.take(), (std::vector<std::string>{"startToCrossable", "crossable", "startToUncrossable",
                                                       "uncrossable", "startToCrossable", "crossable"}));
    EXPECT_EQ(piece.State(), BridgeStates::CROSSABLE) << "no request left over to raise it again";
}

// A request waiting for the turn to end is dropped once the opposite is asked for: a stale one would
// turn back a bridge that was last asked to stay as it went.
TEST_F(BridgeTest, AWaitingRequestGoesOnceItIsTakenBack) {
    RotationBridge& piece = started(BridgeStates::UNCROSSABLE);
    piece.toCrossable();
    frames(5);
    piece.toUncrossable();
    piece.toCrossable(); // changed its mind: crossable it is
    seconds(1.5f);
    EXPECT_EQ(events.take(), (std::vector<std::string>{"startToCrossable", "crossable"}));
    EXPECT_EQ(piece.State(), BridgeStates::CROSSABLE);
    // The same the other way round: raising, with the lowering request taken back before the turn
    // ends.
    piece.toUncrossable();
    frames(5);
    piece.toCrossable();
    piece.toUncrossable();
    seconds(1.5f);
    EXPECT_EQ(events.take(), (std::vector<std::string>{"startToUncrossable", "uncrossable"}));
    EXPECT_EQ(piece.State(), BridgeStates::UNCROSSABLE);
}

TEST_F(BridgeTest, OnlyTheBridgeTurnsItsPart) {
    RotationBridge& piece = bridge(BridgeStates::CROSSABLE);
    int sceneListenerCalls = 0;
    // The scene's animation gets two kinds of listener before the bridge starts, one with an empty
    // owner reference and one held by the test's connections. The bridge must complete its turn
    // without either being called.
    piece.rotateUpAnimation.OnValueChanged().addDataListener(Ref<Object>(),
                                                             [&](const glm::vec3&) { ++sceneListenerCalls; });
    connections +=
        piece.rotateUpAnimation.OnValueChanged().addListener([&](const glm::vec3&) { ++sceneListenerCalls; });
    frame();
    piece.toUncrossable();
    seconds(1.0f);
    EXPECT_EQ(piece.State(), BridgeStates::UNCROSSABLE);
    EXPECT_EQ(sceneListenerCalls, 0);
}

TEST_F(BridgeTest, ATurningInitialStateFailsAndADisabledBridgeStaysAsItIs) {
    for (BridgeStates initial : {BridgeStates::TO_CROSSABLE, BridgeStates::TO_UNCROSSABLE}) {
        // Errors would otherwise add up over the loop, and the check for exactly one would fail in
        // the second round.
        engine.clearReportedErrors();
        bridge(initial);
        frame();
        ASSERT_EQ(engine.reportedErrors().size(), 1u);
        EXPECT_EQ(engine.reportedErrors()[0],
                  "InvalidOperationException: Initial State can only be UNCROSSABLE and CROSSABLE but not " +
                      Tessaro::BridgeStatesExtension::getName(initial));
    }

    RotationBridge& piece = started(BridgeStates::UNCROSSABLE);
    piece.setEnabled(false);
    // A disabled bridge has to ignore the request entirely: had it entered the turning state,
    // nothing would bring the turn to its end. Once enabled again, it answers a new request as
    // usual.
    piece.toCrossable();
    seconds(1.0f);
    EXPECT_EQ(piece.State(), BridgeStates::UNCROSSABLE) << "not left half-turned for ever";
    EXPECT_TRUE(events.names.empty());
    piece.setEnabled(true);
    piece.toCrossable();
    seconds(1.0f);
    EXPECT_EQ(piece.State(), BridgeStates::CROSSABLE);
}

// A corridor along +Z with a gap two ahead of the spawn: the shipped bridge lies across it. Two to
// the right a second gap has a raised bridge. Walls close both five ahead and two behind.
constexpr const char* Gaps = R"({"format": 2, "objects": [
    {"id": "spawn", "position": [0, 0.5, 0],
     "components": [{"type": "PlayerSpawner", "spawnOnStart": true, "characterTemplates": ["Characters/Pelko"]}]},
    {"id": "lowered", "template": "Pieces/RotationBridge", "position": [0, 0, 2],
     "overrides": {"bridge": {"name": "Lowered Bridge",
                              "components": {"RotationBridge": {"initialState": "CROSSABLE"}}}}},
    {"id": "raised", "template": "Pieces/RotationBridge", "position": [2, 0, 2]}],
  "grids": [{"id": "floor", "origin": [-1, -0.5, -1], "palette": {"#": "Blocks/Floor"},
             "layers": [["#####", "#####", "#####", "#.#.#", "#####", "#####", "#####"]]},
            {"id": "wall", "origin": [-1, 0.5, 5], "palette": {"W": "Blocks/Wall"}, "layers": [["WWWWW"]]},
            {"id": "back", "origin": [-1, 0.5, -2], "palette": {"W": "Blocks/Wall"}, "layers": [["WWWWW"]]}]})";

class BridgeTemplateTest : public TestSupport::CharacterLevelTest {
protected:
    BridgeTemplateTest() : CharacterLevelTest(Gaps) {}
};

TEST_F(BridgeTemplateTest, TheCharacterRunsOverALoweredBridgeAndFallsThroughTheGapOfARaisedOne) {
    run({0, 0, 1});
    // The wall block is centred at z = 5, so its near face is at 4.5, and the character stops 0.45
    // before it, at 4.05.
    EXPECT_NEAR(feet().z, 5.0f - 0.5f - 0.45f, 1e-4f) << "across the bridge to the wall";
    EXPECT_NEAR(feet().y, 0.0f, 1e-4f);

    // The fourth floor row, "#.#.#", lies at z = -1 + 3 = 2 and is open at x = 0 and x = 2. In
    // this lane the bridge is raised, so the gap at x = 2 is uncovered.
    placePlayer({2, 0, 0});
    run({0, 0, 1});
    EXPECT_LT(feet().y, -1.0f) << "nothing to stand on where the raised bridge would lie";
}

TEST_F(BridgeTemplateTest, ARaisedBridgeStopsTheCharacterOnItsHingeSideUntilItIsLowered) {
    // The scene renames the lowered bridge, so the raised one is the piece that still carries the
    // template's name.
    RotationBridge& raised = piece<RotationBridge>("Rotation Bridge");
    placePlayer({2, 0, 4});
    run({0, 0, -1});
    // The gap's far edge is at z = 2 + 0.5 = 2.5, and the raised deck stands there. Coming from z
    // = 4, the character stops 0.45 before it, at 2.95.
    EXPECT_NEAR(feet().z, 2.5f + 0.45f, 1e-4f) << "head flush against the standing deck";
    EXPECT_NEAR(feet().y, 0.0f, 1e-4f);

    TestSupport::EventLog seen{engine};
    watchBridge(seen, raised);
    raised.toCrossable();
    frames(60);
    EXPECT_EQ(seen.names, (std::vector<std::string>{"startToCrossable", "crossable"}));
    run({0, 0, -1});
    EXPECT_NEAR(feet().y, 0.0f, 1e-4f);
    // The back wall is centred at z = -2, so its face is at -1.5 and the character ends at -1.05,
    // having crossed the gap on the way.
    EXPECT_NEAR(feet().z, -2.0f + 0.5f + 0.45f, 1e-4f) << "over the lowered bridge to the far wall";
}

} // namespace
