/*
 * Tests the components that show, hide, switch or remove an object. A fade goes from the component
 * to an animator trigger and to an event, the enablers walk an object's renderers or colliders,
 * and destruction takes effect in two stages. Frames are stepped only where a result depends on
 * them, such as the initial fade state or the final removal.
 */
#include "support/EngineTest.h"

#include "scripting/presence/Destroyable.h"
#include "scripting/presence/GraphicalPresenceEnabler.h"
#include "scripting/presence/PhysicalPresenceEnabler.h"
#include "scripting/presence/TriggerFadeable.h"

using namespace Platform;
using namespace Tessaro;

namespace {

// The panel's controller has parameters but no states or transitions, so no transition uses a
// trigger up. A test can see that it was set and has to clear it by hand.
class PresenceTest : public TestSupport::EngineTest {
protected:
    // A panel whose animator has the two fade triggers, built inactive so fields are set first.
    TriggerFadeable& panel(bool fadedIn) {
        // The local variable hides the fixture's object() function from its own initializer on,
        // hence `this->`.
        SceneObject& object = this->object("panel");
        object.setActive(false);
        auto controller = std::make_shared<AnimatorController>();
        controller->parameters = {{"Faded In", AnimatorControllerParameterType::Trigger},
                                  {"Faded Out", AnimatorControllerParameterType::Trigger}};
        animator = &object.addComponent<Animator>();
        animator->setController(controller);
        TriggerFadeable& fadeable = object.addComponent<TriggerFadeable>();
        fadeable.isFadedInOnStart = fadedIn;
        object.setActive(true);
        return fadeable;
    }
    // Filled by panel(), so it is null until a test has called that.
    Animator* animator = nullptr;
};

// The initial state is pushed to the animator during the first frame, but it is not a change, so
// the fade-out event stays silent.
TEST_F(PresenceTest, FadedOutPanelIsDrivenToItsStateAtStartWithoutAnEvent) {
    TriggerFadeable& fadeable = panel(false);
    int fadeOuts = 0;
    connections += fadeable.getOnFadeOut().addListener([&] { ++fadeOuts; });
    frame();
    EXPECT_TRUE(animator->isTriggerSet("Faded Out"));
    EXPECT_FALSE(animator->isTriggerSet("Faded In"));
    EXPECT_EQ(fadeOuts, 0);
    EXPECT_FALSE(fadeable.isFadedIn());
}

TEST_F(PresenceTest, FadeEventsFireOnlyOnARealChange) {
    TriggerFadeable& fadeable = panel(false);
    frame();
    std::vector<std::string> events;
    connections += fadeable.getOnFadeIn().addListener([&] { events.push_back("in"); });
    connections += fadeable.getOnFadeOut().addListener([&] { events.push_back("out"); });
    // Clears the trigger left by the initial state, so the check after fadeToggle proves that it
    // was set anew.
    animator->resetTrigger("Faded Out");
    fadeable.fadeIn();
    EXPECT_TRUE(animator->isTriggerSet("Faded In"));
    animator->resetTrigger("Faded In");
    fadeable.fadeIn();
    EXPECT_FALSE(animator->isTriggerSet("Faded In")) << "the second fadeIn sets nothing";
    fadeable.fadeToggle();
    EXPECT_EQ(events, (std::vector<std::string>{"in", "out"}));
    EXPECT_TRUE(animator->isTriggerSet("Faded Out"));
    EXPECT_FALSE(fadeable.isFadedIn());
}

// The missing animator does not surface as an exception from addComponent. The engine records it
// as one error that names the object.
TEST_F(PresenceTest, TriggerFadeableNeedsAnAnimator) {
    object("bare").addComponent<TriggerFadeable>();
    ASSERT_EQ(engine.reportedErrors().size(), 1u);
    EXPECT_EQ(engine.reportedErrors()[0],
              "MissingComponentException: bare: Component Animator is required by TriggerFadeable but is missing");
}

// Walks one hierarchy with a renderer on the root, on a child, on an inactive child and on an
// excluded grandchild, so each rule has its own witness.
TEST_F(PresenceTest, EnablersSwitchEverythingButTheExclusions) {
    SceneObject& root = object("character");
    MeshRenderer& body = root.addComponent<MeshRenderer>();
    SceneObject& hat = root.createChild("hat");
    MeshRenderer& hatRenderer = hat.addComponent<MeshRenderer>();
    SceneObject& hidden = root.createChild("hidden");
    hidden.setActive(false);
    MeshRenderer& hiddenRenderer = hidden.addComponent<MeshRenderer>();
    MeshRenderer& badge = hat.createChild("badge").addComponent<MeshRenderer>();
    auto& graphics = root.addComponent<GraphicalPresenceEnabler>();
    graphics.meshRendererExclusions = {Ref<MeshRenderer>(badge)};
    int changes = 0;
    connections += graphics.getOnEnabledChange().addListener([&] { ++changes; });

    EXPECT_TRUE(body.enabled()) << "nothing is applied at creation";
    graphics.disable();
    graphics.disable();
    EXPECT_EQ(changes, 2) << "raised even without a change";
    EXPECT_FALSE(body.enabled());
    EXPECT_FALSE(hatRenderer.enabled());
    EXPECT_TRUE(badge.enabled()) << "excluded";
    EXPECT_TRUE(hiddenRenderer.enabled()) << "inactive descendants are left alone";
    EXPECT_TRUE(graphics.Component::enabled()) << "the component's own flag is another thing";

    // Enabling now reaches the root's renderer alone, so the hat keeps the disabled state from
    // before.
    graphics.includeChildren = false;
    graphics.enable();
    EXPECT_TRUE(body.enabled());
    EXPECT_FALSE(hatRenderer.enabled()) << "only the object's own renderers without includeChildren";

    Collider& collider = hat.addComponent<Collider>();
    auto& physics = root.addComponent<PhysicalPresenceEnabler>();
    // The collider sits on the child, so this also shows that children are included unless told
    // otherwise.
    physics.setEnabled(false);
    EXPECT_FALSE(collider.enabled());
}

// A Ref reports the object as destroyed straight after the call, while the scene is checked for
// its removal once the frame is over.
TEST_F(PresenceTest, DestroyableRemovesItsObjectAtTheEndOfTheFrame) {
    SceneObject& doomed = object("doomed");
    Ref<SceneObject> ref(doomed);
    doomed.addComponent<Destroyable>().destroy();
    EXPECT_TRUE(ref.isDestroyed());
    frame();
    EXPECT_EQ(scene().rootCount(), 0u);
}

} // namespace
