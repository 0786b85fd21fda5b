/*
 * Checks event modules and what is built on them mostly by calling their handlers directly, while
 * lifecycle and timer modules are driven by frames. An event that passes a module's own flags is
 * stored as the last contact and raised. Acceptors listen to such a module, filter by chance or by
 * tag and name, and pass the event on, while providers and conditions read the stored party back
 * when asked. Acceptors are set up on inactive objects, so their source and filters are in place
 * before they wake.
 */
#include "support/EngineTest.h"

#include "library/tools/CommonTools.h"
#include "scripting/condition/SceneObjectConditionModule.h"
#include "scripting/eventmodule/AwakeEventModule.h"
#include "scripting/eventmodule/StartEventModule.h"
#include "scripting/eventmodule/TimeEventModule.h"
#include "scripting/eventmodule/acceptor/RandomAcceptorModule.h"
#include "scripting/eventmodule/acceptor/SceneObjectAcceptorModule.h"
#include "scripting/provider/EventColliderProvider.h"
#include "scripting/provider/ReactionEventSceneObjectProvider.h"
#include "support/Boxes.h"

using namespace Platform;
using namespace Tessaro::EventModule;
using namespace Tessaro::EventModule::Physics;
using namespace Tessaro::EventModule::Acceptor;
using Varnel::Engine::Tags;

namespace {

class EventModuleTest : public TestSupport::EngineTest {
protected:
    // Counts the raises of a module's event.
    int* count(AbstractEventModule& module) {
        // The listener and the fixture share ownership of the counter. The plain pointer handed
        // out therefore stays valid for the whole test, even after the module's object is
        // destroyed.
        auto counter = std::make_shared<int>(0);
        counters.push_back(counter);
        connections += module.getEvent().addListener([counter] { ++*counter; });
        return counter.get();
    }
    Collider& collider(const std::string& name, bool trigger) {
        // All boxes share one position, which does not matter where a test reports contacts by
        // hand.
        return TestSupport::box(engine, name, {0, 0, 0}, {.trigger = trigger});
    }
    std::vector<std::shared_ptr<int>> counters;
};

// Goes through all eight mixes of the two flags and the kind of collider. With no flag set both
// kinds raise, and with both set neither does, because no collider can be a trigger and solid at
// once.
TEST_F(EventModuleTest, TriggerFlagsDecideWhichCollidersRaise) {
    struct Case {
        bool onlyTrigger, onlyCollider, otherIsTrigger, raises;
    };
    const Case table[] = {
        {false, false, true, true}, {false, false, false, true}, {false, true, true, false}, {false, true, false, true},
        {true, false, true, true},  {true, false, false, false}, {true, true, true, false},  {true, true, false, false},
    };
    Collider& solid = collider("solid", false);
    Collider& volume = collider("volume", true);
    for (const Case& c : table) {
        // A fresh module per case starts with no stored party and its own count, so one case
        // cannot leak into the next.
        auto& module = object("module").addComponent<TriggerEnterEventModule>();
        module.onlyTrigger = c.onlyTrigger;
        module.onlyCollider = c.onlyCollider;
        int* raised = count(module);
        Collider& other = c.otherIsTrigger ? volume : solid;
        module.onTriggerEnter(other);
        EXPECT_EQ(*raised == 1, c.raises) << c.onlyTrigger << c.onlyCollider << c.otherIsTrigger;
        // A refused collider must not be stored either, so getOther points to it exactly in the
        // cases that raise.
        EXPECT_EQ(module.getOther() == &other, c.raises);
    }
    EXPECT_TRUE(TriggerEventModule().onlyCollider) << "only solid colliders raise by default";
}

TEST_F(EventModuleTest, DisabledContactModulesNeitherStoreNorRaiseUntilEnabledAgain) {
    auto& trigger = object("t").addComponent<TriggerStayEventModule>();
    auto& contact = object("c").addComponent<CollisionExitEventModule>();
    int* triggers = count(trigger);
    int* contacts = count(contact);
    Collider& solid = collider("solid", false);
    // A hand-made record with only the collider filled in, the part from which the module derives
    // the other party.
    Collision record;
    record.collider = solid;
    trigger.setEnabled(false);
    contact.setEnabled(false);
    // Direct calls reach a disabled component too, so the module's handler itself has to check
    // whether it is enabled.
    trigger.onTriggerStay(solid);
    contact.onContactEnd(record);
    // Counts never go below zero, so a sum of 0 means that neither module raised.
    EXPECT_EQ(*triggers + *contacts, 0);
    EXPECT_EQ(contact.getCollision(), nullptr);
    EXPECT_EQ(trigger.getOther(), nullptr);
    trigger.setEnabled(true);
    contact.setEnabled(true);
    trigger.onTriggerStay(solid);
    contact.onContactEnd(record);
    EXPECT_EQ(*triggers + *contacts, 2);
    EXPECT_EQ(contact.getOther(), &solid);
    EXPECT_EQ(contact.getOtherSceneObject(), &solid.sceneObject());
}

TEST_F(EventModuleTest, LifecycleModulesRaiseOnceAtCreationAndStart) {
    SceneObject& host = object();
    // Keeps the modules from waking when they are added, so the counters can subscribe before the
    // awake event is raised. On an active object that event would already be over.
    host.setActive(false);
    auto& awake = host.addComponent<AwakeEventModule>();
    auto& start = host.addComponent<StartEventModule>();
    int* awakes = count(awake);
    int* starts = count(start);
    host.setActive(true);
    EXPECT_EQ(*awakes, 1);
    // Awake is raised within setActive, but start waits for the next frame; the two further frames
    // then show that it does not repeat.
    EXPECT_EQ(*starts, 0);
    frames(3);
    EXPECT_EQ(*starts, 1);
}

TEST_F(EventModuleTest, TimerRaisesAtStartAndOnceAfterItsTime) {
    auto& timer = object().addComponent<TimeEventModule>();
    timer.time = 0.5f;
    timer.invokeOnStart = true;
    timer.startOnStart = true;
    int* raised = count(timer);
    // The first frame runs the start step, which raises once at once and also sets the 0.5 s timer
    // going. The fields have to be set before it.
    frame();
    EXPECT_EQ(*raised, 1);
    // At 60 frames a second this is the 0.5 s of the timer, which brings the second raise.
    frames(30);
    EXPECT_EQ(*raised, 2);
    frames(120);
    EXPECT_EQ(*raised, 2) << "no loop: one raise only";
}

// A further startTime neither restarts nor replaces a running timer. The one from the start and
// two more calls make three, and as they loop each second brings three raises: 3, then 6.
TEST_F(EventModuleTest, EachStartTimeAddsAnIndependentTimer) {
    auto& timer = object().addComponent<TimeEventModule>();
    timer.time = 1.0f;
    timer.loop = true;
    timer.startOnStart = true;
    int* raised = count(timer);
    frame();
    timer.startTime();
    timer.startTime();
    frames(60); // one second: each of the three timers raised once
    EXPECT_EQ(*raised, 3);
    timer.setEnabled(false);
    frames(60);
    EXPECT_EQ(*raised, 6) << "disabling the component does not stop its timers";
    // Deactivating the whole object does end the timers, so two more seconds leave the count at 6.
    timer.sceneObject().setActive(false);
    frames(120);
    EXPECT_EQ(*raised, 6);
}

TEST_F(EventModuleTest, RandomAcceptorPassesAllAtZeroAndNoneAtOne) {
    Varnel::Tools::CommonTools::reseed(7);
    auto& source = object("source").addComponent<StartEventModule>();
    // The probability acts as the chance to be held back: 0 lets every event through and 1 lets
    // none. Only these two ends give an exact count for random draws.
    for (float probability : {0.0f, 1.0f}) {
        SceneObject& host = object("acceptor");
        host.setActive(false);
        auto& acceptor = host.addComponent<RandomAcceptorModule>();
        acceptor.eventModule = source;
        acceptor.probability = probability;
        host.setActive(true);
        int* passed = count(acceptor);
        for (int i = 0; i < 200; ++i) {
            // Raises the source's event by hand. Its own start event needs a frame, which comes
            // only after the count has been checked, so it cannot disturb the 200.
            source.getEvent().invoke();
        }
        EXPECT_EQ(*passed, probability == 0.0f ? 200 : 0);
        // The source lives through both rounds, so the first acceptor is removed before the next
        // one listens to it.
        engine.destroy(host);
        frame();
    }
}

// Records the order in which listeners on the other party hear of an accepted event.
std::vector<std::string> order;

// Hears of any accepted event, whatever the kind of module it came from.
class GeneralListener : public Component, public IAcceptListenerBase {
public:
    void onEventAccept(AbstractEventModule&) override { order.push_back("general"); }
};
// Asks only for modules that react to another party, which the trigger module used below is.
class SpecificListener : public Component, public IAcceptListener<AbstractReactionEventModuleBase> {
public:
    void onEventAccept(AbstractReactionEventModuleBase&) override { order.push_back("specific"); }
};

TEST_F(EventModuleTest, AcceptorTellsGeneralThenSpecificListenersThenItsOwn) {
    // The list is shared at file level, so entries from an earlier test or step have to go first.
    order.clear();
    auto& trigger = object("trigger").addComponent<TriggerEnterEventModule>();
    SceneObject& player = object("Pelko");
    player.setTag("Player");
    Collider& body = player.addComponent<Collider>();
    // The specific listener is added first on purpose of the check: the expected order then cannot
    // result from the order of the components.
    player.addComponent<SpecificListener>();
    player.addComponent<GeneralListener>();

    SceneObject& host = object("acceptor");
    host.setActive(false);
    auto& acceptor = host.addComponent<SceneObjectAcceptorModule>();
    acceptor.eventModule = trigger;
    acceptor.requiresTag = true;
    acceptor.requiresName = true;
    acceptor.requiredTags = {Tags::Player};
    acceptor.requiredNames = {"Pelko"};
    host.setActive(true);
    connections += acceptor.getEvent().addListener([] { order.push_back("own"); });

    trigger.onTriggerEnter(body);
    EXPECT_EQ(order, (std::vector<std::string>{"general", "specific", "own"}));

    order.clear();
    // The tag still fits, so the name alone causes the refusal. Neither the player's listeners nor
    // the acceptor's own may then hear of the event.
    player.setName("Other");
    trigger.onTriggerEnter(body);
    EXPECT_TRUE(order.empty()) << "both flags: the name must match too";
}

TEST_F(EventModuleTest, TagAndNameTest) {
    SceneObject& subject = object("Pelko");
    subject.setTag("Player");
    struct Case {
        bool requiresTag, requiresName;
        std::vector<std::string> names;
        std::vector<Tags> tags;
        bool passes;
    };
    // A list counts only when its flag is set: in the third row the name fits, but only the tag is
    // asked for, and it differs. Names are compared with regard to case, and with both flags set
    // both tests have to pass.
    const Case table[] = {
        {false, false, {}, {}, true},
        {true, false, {}, {Tags::Player}, true},
        {true, false, {"Pelko"}, {Tags::Ground}, false},
        {false, true, {"Pelko"}, {}, true},
        {false, true, {"pelko"}, {}, false},
        {true, true, {"Pelko"}, {Tags::Player}, true},
        {true, true, {"Other"}, {Tags::Player}, false},
        {true, true, {"Pelko"}, {Tags::Enemy}, false},
    };
    for (const Case& c : table) {
        EXPECT_EQ(SceneObjectFilter::matches(&subject, c.requiresTag, c.requiresName, c.names, c.tags), c.passes)
            << c.requiresTag << c.requiresName;
    }
    // A missing object fails even when nothing is required of it.
    EXPECT_FALSE(SceneObjectFilter::matches(nullptr, false, false, {}, {}));
}

TEST_F(EventModuleTest, ProvidersHandOnTheLastParty) {
    auto& trigger = object("trigger").addComponent<TriggerEnterEventModule>();
    auto& contact = object("contact").addComponent<CollisionEnterEventModule>();
    auto& provider = object("provider").addComponent<Tessaro::Provider::EventColliderProvider>();
    provider.triggerEventModule = trigger;
    provider.collisionEventModule = contact;
    // The trigger flag is left at its default, which is on, as the check further down finds the
    // trigger's collider preferred.
    provider.collision = true;
    Collider& entering = collider("entering", false);
    Collider& touching = collider("touching", false);
    EXPECT_EQ(provider.getCollider(), nullptr) << "nothing before the first event";
    trigger.onTriggerEnter(entering);
    Collision record;
    record.collider = touching;
    contact.onContactBegin(record);
    EXPECT_EQ(provider.getCollider(), &entering) << "trigger wins when both are set";
    // With the trigger source switched off, the provider falls back to the collision module, which
    // still holds its last contact.
    provider.trigger = false;
    EXPECT_EQ(provider.getCollider(), &touching);

    auto& objects = object("objects").addComponent<Tessaro::Provider::ReactionEventSceneObjectProvider>();
    objects.eventModule = trigger;
    auto& condition = object("condition").addComponent<Tessaro::Condition::SceneObjectConditionModule>();
    // Forms a chain: the condition asks the provider, the provider asks the trigger module, and
    // that one answers with the object of its last collider.
    condition.sceneObjectProvider = objects;
    condition.requiresName = true;
    condition.requiredNames = {"entering"};
    EXPECT_TRUE(condition.isConditionFulfilled());
    // Replaces the stored party, so the same condition now sees the name touching and fails
    // without being set up again.
    trigger.onTriggerEnter(touching);
    EXPECT_FALSE(condition.isConditionFulfilled()) << "evaluated fresh each time";
}

} // namespace
