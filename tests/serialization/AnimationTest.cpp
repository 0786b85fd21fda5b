/*
 * Tests animation clips and controllers from their JSON files up to the effect on scene objects.
 * Tests write assets into the content folder, an animator or the library loads them by path
 * without the file suffix, and stepped frames then move the state machine, the curves and the clip
 * events. One part checks this behaviour at run time, including fades built on clip events. The
 * rest checks the reader: which field ends up where, and the exact message for each kind of
 * mistake.
 */
#include "support/ContentFixture.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "scripting/presence/AnimationFadeable.h"

using namespace Platform;

namespace {

// Records every clip event its object receives.
class EventLog : public Component, public IAnimationEventReceiver {
public:
    std::vector<std::string> events;
    void onAnimationEvent(const AnimationEventRecord& record) override {
        events.push_back(record.clip.name + ":" + record.event.functionName + "@" + std::to_string(record.event.time));
    }
};

class AnimationTest : public TestSupport::ContentTest {
protected:
    // Writes the assets that several tests share. They have to be on disk before a test sets the
    // controller path.
    void SetUp() override {
        ContentTest::SetUp();
        // A key is time, value, in tangent and out tangent. With both tangents at 90 the leaf
        // turns evenly by 90 degrees in one second, so its angle at any moment is easy to work
        // out.
        writeFile("animation/Door/Open.clip.json", R"({"format": 1, "length": 1.0,
            "curves": [{"path": "Leaf", "property": "rotation.y", "keys": [[0, 0, 90, 90], [1, 90, 90, 90]]}],
            "events": [{"time": 0.5, "function": "creak"}]})");
        // Loops every 0.5 s and has no curves, only two events per pass.
        writeFile("animation/Walk.clip.json", R"({"format": 1, "length": 0.5, "loop": true,
            "events": [{"time": 0.1, "function": "footstep"}, {"time": 0.35, "function": "footstep"}]})");
        // The last transition has no "from", so it can be taken from any state. Idle has no clip.
        writeFile("animation/Character.controller.json", R"({"format": 1,
            "parameters": [{"name": "walking", "type": "Bool"}, {"name": "open", "type": "Trigger"}],
            "states": [{"name": "Idle"}, {"name": "Walk", "clip": "Walk"}, {"name": "Open", "clip": "Door/Open"}],
            "defaultState": "Idle",
            "transitions": [
              {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "walking", "mode": "If"}]},
              {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "walking", "mode": "IfNot"}]},
              {"to": "Open", "conditions": [{"parameter": "open"}]}
            ]})");
    }
    // Adds the child that the Open clip addresses by the path "Leaf", and a log on the animator's
    // own object, where clip events are delivered. A second call would point `log` at the newer
    // object.
    Animator& animated(SceneObject& object) {
        object.createChild("Leaf");
        log = &object.addComponent<EventLog>();
        Animator& animator = object.addComponent<Animator>();
        animator.setControllerPath("Character");
        return animator;
    }
    EventLog* log = nullptr;
};

// The default state is current as soon as the controller is set, before any frame; parameter
// changes take effect in the next frame.
TEST_F(AnimationTest, TransitionsFollowParametersAndTriggersAreUsedUp) {
    Animator& animator = animated(object("hero"));
    EXPECT_EQ(animator.currentStateName(), "Idle");
    animator.setBool("walking", true);
    frame();
    EXPECT_EQ(animator.currentStateName(), "Walk");
    animator.setTrigger("open");
    frame();
    EXPECT_EQ(animator.currentStateName(), "Open") << "the any-state transition";
    EXPECT_FALSE(animator.isTriggerSet("open")) << "the transition used the trigger up";
    frame();
    // No transition leads out of Open, and with the trigger spent the any-state transition has
    // nothing to react to.
    EXPECT_EQ(animator.currentStateName(), "Open") << "a used trigger does not fire again";
}

// Open plays once and then holds, while Walk loops, so the same kind of event is counted under
// both rules.
TEST_F(AnimationTest, ClipEventsFireOncePerPassAndCurvesMoveChildren) {
    Animator& animator = animated(object("door"));
    animator.play("Open");
    frames(15, 0.05f); // 0.75 s
    EXPECT_EQ(log->events, std::vector<std::string>{"Open:creak@0.500000"});
    SceneObject& door = animator.sceneObject();
    // 0.75 s at 90 degrees per second is 67.5.
    EXPECT_NEAR(door.child(0).transform().localEulerAngles().y, 67.5f, 0.5f);
    // Takes the total to 1.75 s, well past the clip's length of 1 s. The angle stays at the end
    // value and the event is not raised again.
    frames(20, 0.05f);
    EXPECT_NEAR(door.child(0).transform().localEulerAngles().y, 90.0f, 1e-3f) << "a clip holds its end";
    EXPECT_EQ(log->events.size(), 1u);

    log->events.clear();
    animator.setBool("walking", true); // or the state machine leaves Walk at once
    animator.play("Walk");
    frames(5, 0.1f); // 0.5 s: one whole pass
    // Together with the line before, this makes 1.0 s, two passes of the 0.5 s loop. Events at 0.1
    // and 0.35 in each pass make four.
    frames(5, 0.1f);
    EXPECT_EQ(log->events.size(), 4u) << "two footsteps on each pass of the loop";
}

// The alpha curve has no path and so acts on the animator's own object, while the other one names
// the child. The controller names no default state, so its first state plays.
TEST_F(AnimationTest, ClipsFadeACanvasGroupAndSwitchChildren) {
    writeFile("animation/Show.clip.json", R"({"format": 1, "length": 1.0, "curves": [
        {"property": "alpha", "keys": [[0, 0, 1, 1], [1, 1, 1, 1]]},
        {"path": "Badge", "property": "active", "keys": [[0, 0], [0.5, 1]]}]})");
    writeFile("animation/Panel.controller.json", R"({"format": 1, "states": [{"name": "Show", "clip": "Show"}]})");
    SceneObject& panel = object("panel");
    CanvasGroup& group = panel.addComponent<CanvasGroup>();
    SceneObject& badge = panel.createChild("Badge");
    panel.addComponent<Animator>().setControllerPath("Panel");
    frames(2, 0.05f);
    // Alpha rises by 1 per second: two frames of 0.05 s give 0.1, and the 13 that follow bring it
    // to 0.75.
    EXPECT_NEAR(group.alpha, 0.1f, 0.01f);
    // The active curve goes from 0 to 1 at 0.5 s, so the badge is still off at 0.1 and on at 0.75.
    EXPECT_FALSE(badge.activeSelf());
    frames(13, 0.05f);
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_NEAR(group.alpha, 0.75f, 0.01f);
}

// A second play of the current state must not rewind it: ten frames of 0.05 s have passed, and the
// state time remains 0.5.
TEST_F(AnimationTest, PlayingTheRunningStateGoesOn) {
    Animator& animator = animated(object("door"));
    animator.play("Open");
    frames(10, 0.05f);
    animator.play("Open");
    EXPECT_NEAR(animator.stateTime(), 0.5f, 1e-4f);
}

// Both panels load the same clip object from the library, so anything a fadeable adds to the clip
// is seen by the other one too. The test checks that the markers are not doubled and that a
// playing clip informs only its own panel.
TEST_F(AnimationTest, FadeMarkersOnASharedClipAndTheFadedStateOnlyAtTheEnd) {
    writeFile("animation/Panels/FadeIn.clip.json", R"({"format": 1, "length": 0.5})");
    writeFile("animation/Panels/FadeOut.clip.json", R"({"format": 1, "length": 0.5})");
    writeFile("animation/Panel.controller.json", R"({"format": 1,
        "states": [{"name": "FadeOut", "clip": "Panels/FadeOut"}, {"name": "FadeIn", "clip": "Panels/FadeIn"}]})");
    std::vector<Tessaro::AnimationFadeable*> fadeables;
    std::vector<std::string> events;
    for (const char* name : {"first", "second"}) {
        SceneObject& panel = object(name);
        // The panel stays inactive until the two clip paths are filled in, since the fadeable
        // needs them when it sets up its markers.
        panel.setActive(false);
        panel.addComponent<Animator>().setControllerPath("Panel");
        auto& fadeable = panel.addComponent<Tessaro::AnimationFadeable>();
        fadeable.fadeInAnimation = "Panels/FadeIn";
        fadeable.fadeOutAnimation = "Panels/FadeOut";
        panel.setActive(true);
        fadeables.push_back(&fadeable);
    }
    auto clip = engine.findSystem<AnimationSystem>()->library().clip("Panels/FadeIn");
    // The clip files list no events, so both markers were added by the fadeables, one at 0 and one
    // at the clip's length of 0.5.
    ASSERT_EQ(clip->events().size(), 2u) << "one begin and one end marker, however many fadeables share it";
    EXPECT_EQ(clip->events()[0].time, 0.0f);
    EXPECT_EQ(clip->events()[1].time, 0.5f);

    Tessaro::AnimationFadeable& fadeable = *fadeables[0];
    // The events are created here by the test, before it adds listeners to them.
    fadeable.onFadeInBegin = std::make_unique<SceneEvent<>>();
    fadeable.onFadeInEnd = std::make_unique<SceneEvent<>>();
    connections += fadeable.onFadeInBegin->addListener([&] { events.push_back("begin"); });
    connections += fadeable.onFadeInEnd->addListener([&] { events.push_back("end"); });
    frame();
    fadeable.fadeIn();
    // 0.25 s is half of the clip: the begin marker has passed, the end marker has not.
    frames(5, 0.05f);
    EXPECT_EQ(events, std::vector<std::string>{"begin"});
    EXPECT_FALSE(fadeable.isFadedIn()) << "not until the clip reaches its end";
    // Eleven frames make 0.55 s, just beyond the end marker at 0.5.
    frames(6, 0.05f);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
    EXPECT_TRUE(fadeable.isFadedIn());
    EXPECT_FALSE(fadeables[1]->isFadedIn()) << "the other panel's clip did not play";
}

// The message starts with the file, followed by a pointer through the JSON to the faulty value,
// with list positions counted from zero.
TEST_F(AnimationTest, BadAssetsNameTheFileAndPointer) {
    writeFile("animation/Bad.controller.json", R"({"format": 1, "states": [{"name": "A"}],
        "transitions": [{"to": "A", "conditions": [{"parameter": "nope"}]}]})");
    try {
        engine.findSystem<AnimationSystem>()->library().controller("Bad");
        FAIL();
    } catch (const FormatException& e) {
        EXPECT_STREQ(e.what(),
                     "Bad.controller.json: /transitions/0/conditions/0/parameter: no parameter named \"nope\"");
    }
    // A path that leaves the animation folder is the caller's mistake when it is passed in
    // directly, hence ArgumentException. The same path written inside a controller is reported as
    // a FormatException at that field, as the table of faults below shows.
    EXPECT_THROW(engine.findSystem<AnimationSystem>()->library().clip("../secrets"), ArgumentException);
}

// The assets give fields values that differ from one another, such as tangents of 0.5 and 0.25, so
// a reader that swapped two of them would be caught. They also leave out optional fields to pin
// down what is used instead.
TEST_F(AnimationTest, EveryFieldOfTheAssetsReadsIntoTheClipAndTheStateMachine) {
    writeFile("animation/Doors/Swing.clip.json", R"({"format": 1, "name": "Opening", "length": 2, "loop": true,
        "curves": [{"property": "alpha", "keys": [[0, 0], [2, 1, 0.5, 0.25]]}],
        "events": [{"time": 1.5, "function": "late", "string": "s", "float": 0.25, "int": 7},
                   {"time": 0.5, "function": "early"}, {"time": 1.5, "function": "later"}]})");
    writeFile("animation/Doors/Still.clip.json", R"({"format": 1, "length": 1})");
    writeFile("animation/Doors/Door.controller.json", R"({"format": 1,
        "parameters": [{"name": "speed", "type": "Float", "default": 0.5}, {"name": "count", "type": "Int", "default": 3},
                       {"name": "open", "type": "Bool", "default": true}, {"name": "kick", "type": "Trigger"}],
        "states": [{"name": "Shut", "clip": "Doors/Still"}, {"name": "Swing", "clip": "Doors/Swing", "speed": 2}],
        "transitions": [{"from": "Shut", "to": "Swing", "exitTime": 0.75,
                         "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 0.25}]}]})");
    AnimationLibrary& library = engine.findSystem<AnimationSystem>()->library();
    auto controller = library.controller("Doors/Door");
    // A controller is named by its whole path, whereas a clip without a name of its own takes just
    // the file name, "Still" and not "Doors/Still".
    EXPECT_EQ(controller->name, "Doors/Door");
    EXPECT_EQ(controller->defaultState, "Shut") << "the first state when the file names none";
    ASSERT_EQ(controller->parameters.size(), 4u);
    // The JSON has a single "default" field; the parameter's type decides which member receives
    // it.
    EXPECT_EQ(controller->parameters[0].defaultFloat, 0.5f);
    EXPECT_EQ(controller->parameters[1].type, AnimatorControllerParameterType::Int);
    EXPECT_EQ(controller->parameters[1].defaultInt, 3);
    EXPECT_TRUE(controller->parameters[2].defaultBool);
    // The trigger has no default in the file and starts unset.
    EXPECT_FALSE(controller->parameters[3].defaultBool);
    ASSERT_EQ(controller->states.size(), 2u);
    EXPECT_EQ(controller->states[0].clip->name, "Still") << "a clip is named after its file unless it says";
    EXPECT_EQ(controller->states[1].speed, 2.0f);
    ASSERT_EQ(controller->transitions.size(), 1u);
    const AnimatorTransition& transition = controller->transitions[0];
    // There is no separate switch in the file; giving an exitTime is what turns this on.
    EXPECT_TRUE(transition.hasExitTime);
    EXPECT_EQ(transition.exitTime, 0.75f);
    ASSERT_EQ(transition.conditions.size(), 1u);
    EXPECT_EQ(transition.conditions[0].mode, AnimatorConditionMode::Greater);
    EXPECT_EQ(transition.conditions[0].threshold, 0.25f);

    auto clip = controller->states[1].clip;
    // Compares pointers, not contents: the state and a later request by path must get the same
    // object.
    EXPECT_EQ(clip, library.clip("Doors/Swing")) << "one clip, shared";
    EXPECT_EQ(clip->name, "Opening");
    EXPECT_EQ(clip->length, 2.0f);
    EXPECT_TRUE(clip->loop);
    ASSERT_EQ(clip->curves.size(), 1u);
    EXPECT_EQ(clip->curves[0].property, AnimatedProperty::Alpha);
    ASSERT_EQ(clip->curves[0].curve.keys().size(), 2u);
    // The key was written as [2, 1, 0.5, 0.25], so the third number is the in tangent and the
    // fourth the out tangent.
    EXPECT_EQ(clip->curves[0].curve.keys()[1].inTangent, 0.5f);
    EXPECT_EQ(clip->curves[0].curve.keys()[1].outTangent, 0.25f);
    const auto events = clip->events();
    ASSERT_EQ(events.size(), 3u);
    // The file lists late, early, later with times 1.5, 0.5, 1.5. Sorting by time moves "early" to
    // the front and must keep the other two in their written order.
    EXPECT_EQ(events[0].functionName, "early") << "in time order, ties as written";
    EXPECT_EQ(events[1].functionName, "late");
    EXPECT_EQ(events[2].functionName, "later");
    EXPECT_EQ(events[1].stringParameter, "s");
    EXPECT_EQ(events[1].floatParameter, 0.25f);
    EXPECT_EQ(events[1].intParameter, 7);
}

// Messages are compared in full, so changing the wording, or the list of fields or values a
// message offers, means changing this table as well.
TEST_F(AnimationTest, EachFaultOfAnAssetIsOneLineNamingFilePointerAndExpectation) {
    struct Case {
        const char* file; // under animation/; a clip or a controller named "Bad"
        std::string text;
        std::string message;
    };
    // The misspelt "lenght" is deliberate. That file also lacks "length", which shows that an
    // unknown field is reported before a missing one. The name of 300 characters checks that a
    // long path appears uncut in the message. A controller that refers to a broken clip reports
    // the clip's file and pointer, not its own.
    const std::vector<Case> cases = {
        {"Bad.clip.json", R"({"format": 1, "length": "long"})",
         "Bad.clip.json: /length: expected a number, got the text \"long\""},
        {"Bad.clip.json", R"({"format": 1})", "Bad.clip.json: /: expected \"length\""},
        {"Bad.clip.json", R"({"length": 1})", "Bad.clip.json: /format: expected the format number (up to 1)"},
        {"Bad.clip.json", R"({"format": 2, "length": 1})",
         "Bad.clip.json: /format: format 2 is newer than this game reads (up to 1)"},
        {"Bad.clip.json", R"({"format": 1, "lenght": 1})",
         "Bad.clip.json: /lenght: unknown field of Platform.AnimationClip (expected name, length, loop, curves, "
         "events)"},
        {"Bad.clip.json", R"({"format": 1, "length": 1, "loop": "yes"})",
         "Bad.clip.json: /loop: expected true or false, got the text \"yes\""},
        {"Bad.clip.json", R"({"format": 1, "length": 1, "curves": [{"property": "position.w", "keys": []}]})",
         "Bad.clip.json: /curves/0/property: unknown AnimatedProperty value \"position.w\" (expected position.x, "
         "position.y, position.z, rotation.x, rotation.y, rotation.z, scale.x, scale.y, scale.z, active, alpha)"},
        {"Bad.clip.json", R"({"format": 1, "length": 1, "curves": [{"property": "alpha"}]})",
         "Bad.clip.json: /curves/0: expected \"keys\""},
        {"Bad.clip.json", R"({"format": 1, "length": 1, "curves": [{"property": "alpha", "keys": [[0, 1], [1]]}]})",
         "Bad.clip.json: /curves/0/keys/1: expected a key [time, value] or [time, value, inTangent, outTangent], got "
         "a list"},
        {"Bad.clip.json", R"({"format": 1, "length": 1, "curves": [{"property": "alpha", "keys": 3}]})",
         "Bad.clip.json: /curves/0/keys: expected a list, got the number 3"},
        {"Bad.clip.json", R"({"format": 1, "length": 1, "events": [{"time": 0.5, "function": 3}]})",
         "Bad.clip.json: /events/0/function: expected a text, got the number 3"},
        {"Bad.clip.json", R"({"format": 1, "length": 1, "events": [{"function": "step", "int": 1.5, "time": 0}]})",
         "Bad.clip.json: /events/0/int: expected a whole number, got the number 1.5"},
        {"Bad.controller.json", R"({"format": 1})", "Bad.controller.json: /: expected \"states\""},
        {"Bad.controller.json",
         R"({"format": 1, "states": [{"name": "A"}], "parameters": [{"name": "p", "type": "Boolean"}]})",
         "Bad.controller.json: /parameters/0/type: unknown AnimatorControllerParameterType value \"Boolean\" "
         "(expected Float, Int, Bool, Trigger)"},
        {"Bad.controller.json",
         R"({"format": 1, "states": [{"name": "A"}], "parameters": [{"name": "p", "type": "Bool", "default": "yes"}]})",
         "Bad.controller.json: /parameters/0/default: expected true or false, or a number, got the text \"yes\""},
        {"Bad.controller.json", R"({"format": 1, "states": [{"name": 1}]})",
         "Bad.controller.json: /states/0/name: expected a text, got the number 1"},
        {"Bad.controller.json", R"({"format": 1, "states": [{"name": "A", "clip": "../secrets"}]})",
         "Bad.controller.json: /states/0/clip: animation clip path \"../secrets\" leaves the animation folder"},
        {"Bad.controller.json", R"({"format": 1, "states": [{"name": "A", "clip": ")" + std::string(300, 'c') + "\"}]}",
         "Bad.controller.json: /states/0/clip: missing clip \"" + std::string(300, 'c') + "\" (no file animation/" +
             std::string(300, 'c') + ".clip.json)"},
        {"Bad.controller.json", R"({"format": 1, "states": [{"name": "A", "clip": "Broken"}]})",
         "Broken.clip.json: /length: expected a number, got the text \"long\""},
        {"Bad.controller.json", R"({"format": 1, "states": [{"name": "A"}], "defaultState": "Run"})",
         "Bad.controller.json: /defaultState: no state named \"Run\""},
        {"Bad.controller.json",
         R"({"format": 1, "states": [{"name": "A"}], "transitions": [{"from": "B", "to": "A"}]})",
         "Bad.controller.json: /transitions/0: a transition between states the controller does not have"},
        {"Bad.controller.json",
         R"({"format": 1, "states": [{"name": "A"}], "transitions": [{"to": "A", "exitTime": "end"}]})",
         "Bad.controller.json: /transitions/0/exitTime: expected a number, got the text \"end\""},
        {"Bad.controller.json",
         R"({"format": 1, "states": [{"name": "A"}], "parameters": [{"name": "p", "type": "Bool"}],
            "transitions": [{"to": "A", "conditions": [{"parameter": "p", "mode": "IfSo"}]}]})",
         "Bad.controller.json: /transitions/0/conditions/0/mode: unknown AnimatorConditionMode value \"IfSo\" "
         "(expected If, IfNot, Greater, Less, Equals, NotEqual)"},
    };
    // Written once ahead of the loop, which removes nothing but the two files named "Bad".
    writeFile("animation/Broken.clip.json", R"({"format": 1, "length": "long"})");
    // One library serves all cases, and nearly all of them ask for the same name. A failed load
    // must therefore leave nothing behind under "Bad", or a later case would get an earlier
    // result.
    AnimationLibrary& library = engine.findSystem<AnimationSystem>()->library();
    for (const Case& c : cases) {
        // Clears what the previous case wrote. Removing a file that does not exist is not an error
        // for std::filesystem::remove, so the first round passes too.
        std::filesystem::remove(content.path() / "animation/Bad.clip.json");
        std::filesystem::remove(content.path() / "animation/Bad.controller.json");
        writeFile(std::string("animation/") + c.file, c.text);
        try {
            // The suffix picks the loader; the name passed to it leaves the suffix out.
            if (std::string(c.file).ends_with(".clip.json")) {
                library.clip("Bad");
            } else {
                library.controller("Bad");
            }
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << c.text << " loaded";
        } catch (const FormatException& e) {
            // `message` is a std::string, so this compares the text and not two pointers.
            EXPECT_EQ(e.what(), c.message) << c.text;
        }
    }
}

} // namespace
