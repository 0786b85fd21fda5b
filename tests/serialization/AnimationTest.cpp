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
    void SetUp() override {
        ContentTest::SetUp();
        writeFile("animation/Door/Open.clip.json", R"({"format": 1, "length": 1.0,
            "curves": [{"path": "Leaf", "property": "rotation.y", "keys": [[0, 0, 90, 90], [1, 90, 90, 90]]}],
            "events": [{"time": 0.5, "function": "creak"}]})");
        writeFile("animation/Walk.clip.json", R"({"format": 1, "length": 0.5, "loop": true,
            "events": [{"time": 0.1, "function": "footstep"}, {"time": 0.35, "function": "footstep"}]})");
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
    Animator& animated(SceneObject& object) {
        object.createChild("Leaf");
        log = &object.addComponent<EventLog>();
        Animator& animator = object.addComponent<Animator>();
        animator.setControllerPath("Character");
        return animator;
    }
    EventLog* log = nullptr;
};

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
    EXPECT_EQ(animator.currentStateName(), "Open") << "a used trigger does not fire again";
}

TEST_F(AnimationTest, ClipEventsFireOncePerPassAndCurvesMoveChildren) {
    Animator& animator = animated(object("door"));
    animator.play("Open");
    frames(15, 0.05f); // 0.75 s
    EXPECT_EQ(log->events, std::vector<std::string>{"Open:creak@0.500000"});
    SceneObject& door = animator.sceneObject();
    EXPECT_NEAR(door.child(0).transform().localEulerAngles().y, 67.5f, 0.5f);
    frames(20, 0.05f);
    EXPECT_NEAR(door.child(0).transform().localEulerAngles().y, 90.0f, 1e-3f) << "a clip holds its end";
    EXPECT_EQ(log->events.size(), 1u);

    log->events.clear();
    animator.setBool("walking", true); // or the state machine leaves Walk at once
    animator.play("Walk");
    frames(5, 0.1f); // 0.5 s: one whole pass
    frames(5, 0.1f);
    EXPECT_EQ(log->events.size(), 4u) << "two footsteps on each pass of the loop";
}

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
    EXPECT_NEAR(group.alpha, 0.1f, 0.01f);
    EXPECT_FALSE(badge.activeSelf());
    frames(13, 0.05f);
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_NEAR(group.alpha, 0.75f, 0.01f);
}

TEST_F(AnimationTest, PlayingTheRunningStateGoesOn) {
    Animator& animator = animated(object("door"));
    animator.play("Open");
    frames(10, 0.05f);
    animator.play("Open");
    EXPECT_NEAR(animator.stateTime(), 0.5f, 1e-4f);
}

TEST_F(AnimationTest, FadeMarkersOnASharedClipAndTheFadedStateOnlyAtTheEnd) {
    writeFile("animation/Panels/FadeIn.clip.json", R"({"format": 1, "length": 0.5})");
    writeFile("animation/Panels/FadeOut.clip.json", R"({"format": 1, "length": 0.5})");
    writeFile("animation/Panel.controller.json", R"({"format": 1,
        "states": [{"name": "FadeOut", "clip": "Panels/FadeOut"}, {"name": "FadeIn", "clip": "Panels/FadeIn"}]})");
    std::vector<Tessaro::AnimationFadeable*> fadeables;
    std::vector<std::string> events;
    for (const char* name : {"first", "second"}) {
        SceneObject& panel = object(name);
        panel.setActive(false);
        panel.addComponent<Animator>().setControllerPath("Panel");
        auto& fadeable = panel.addComponent<Tessaro::AnimationFadeable>();
        fadeable.fadeInAnimation = "Panels/FadeIn";
        fadeable.fadeOutAnimation = "Panels/FadeOut";
        panel.setActive(true);
        fadeables.push_back(&fadeable);
    }
    auto clip = engine.findSystem<AnimationSystem>()->library().clip("Panels/FadeIn");
    ASSERT_EQ(clip->events().size(), 2u) << "one begin and one end marker, however many fadeables share it";
    EXPECT_EQ(clip->events()[0].time, 0.0f);
    EXPECT_EQ(clip->events()[1].time, 0.5f);

    Tessaro::AnimationFadeable& fadeable = *fadeables[0];
    fadeable.onFadeInBegin = std::make_unique<SceneEvent<>>();
    fadeable.onFadeInEnd = std::make_unique<SceneEvent<>>();
    connections += fadeable.onFadeInBegin->addListener([&] { events.push_back("begin"); });
    connections += fadeable.onFadeInEnd->addListener([&] { events.push_back("end"); });
    frame();
    fadeable.fadeIn();
    frames(5, 0.05f);
    EXPECT_EQ(events, std::vector<std::string>{"begin"});
    EXPECT_FALSE(fadeable.isFadedIn()) << "not until the clip reaches its end";
    frames(6, 0.05f);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
    EXPECT_TRUE(fadeable.isFadedIn());
    EXPECT_FALSE(fadeables[1]->isFadedIn()) << "the other panel's clip did not play";
}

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
    EXPECT_THROW(engine.findSystem<AnimationSystem>()->library().clip("../secrets"), ArgumentException);
}

} // namespace
