/*
 * Exercises the three event types against a real engine: listeners are added, the event is raised,
 * and the recorded calls or the listener counts are compared. Adding a listener yields a
 * Connection, and its lifetime decides how long the listener stays, so the tests keep connections
 * in the fixture's collection, in a local or in a component. Events can also be bound to an owner
 * or target, which the engine destroys in two stages: marked at once, deleted when frame() runs.
 * Several tests look between those stages on purpose.
 */
#include "support/EngineTest.h"

#include "platform/Event.h"

#include <string>
#include <vector>

using namespace Platform;

namespace {

class Owner : public Component {};

class EventTest : public TestSupport::EngineTest {};

TEST_F(EventTest, ListenersRunInTheOrderAdded) {
    Event<int> event;
    std::vector<std::string> calls;
    // The returned connection has to be stored, since a temporary would take the listener away
    // again at the end of the statement.
    connections += event.add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    connections += event.add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
}

// During a raise: a listener removed before its turn is skipped, one added waits for the next raise.
TEST_F(EventTest, ChangesDuringARaiseFollowTheCopyRule) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference, and filled in once the
    // second listener exists.
    Connection second;
    connections += event.add([&] {
        calls.push_back("first");
        second.disconnect();
        // Runs in both raises, so a further "added" listener joins each time. The second raise
        // calls the one from the first raise, while its own newcomer waits, hence a single "added"
        // in the result.
        connections += event.add([&] { calls.push_back("added"); });
    });
    second = event.add([&] { calls.push_back("second"); });
    connections += event.add([&] { calls.push_back("third"); });

    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "added"}));
}

TEST_F(EventTest, AListenerMayRemoveItselfAndARaiseMayNest) {
    Event<int> event;
    std::vector<int> calls;
    Connection once;
    once = event.add([&](int v) {
        calls.push_back(v);
        // Has to come before the nested raise, or this listener would run again and record a 2. As
        // it is, the outer call records 1, the nested raise reaches just the other listener (10 *
        // 2 = 20), then the outer raise goes on to it with 10 * 1 = 10.
        once.disconnect();
        if (v == 1) {
            event.raise(2); // nested raise: the removed listener stays out
        }
    });
    connections += event.add([&](int v) { calls.push_back(10 * v); });
    event.raise(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 20, 10}));
    EXPECT_EQ(event.listenerCount(), 1u);
}

TEST_F(EventTest, AConnectionRemovesItsListenerWhenItGoesAndMayOutliveItsEvent) {
    int calls = 0;
    Connection outliving;
    {
        Event<> event;
        {
            Connection scoped = event.add([&] { ++calls; });
            EXPECT_TRUE(scoped.connected());
            // The listener now belongs to moved, so it goes when moved leaves the inner block, and
            // the raise after that block leaves calls at 1.
            Connection moved = std::move(scoped);
            EXPECT_FALSE(scoped.connected()) << "a moved-from connection holds nothing";
            event.raise();
        }
        event.raise();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(event.storedCount(), 0u);
        outliving = event.add([&] { ++calls; });
    }
    EXPECT_FALSE(outliving.connected());
    outliving.disconnect(); // the event is gone: nothing to do, nothing to crash
}

// Subscribers hold their connections as members: destroying them leaves the event as it was.
TEST_F(EventTest, DestroyedSubscribersLeaveNoEntriesBehind) {
    struct Subscriber : Component {
        Connection listener;
    };
    ClassEvent<> event;
    // A ClassEvent already holds its do-nothing handler, so the counts are compared with this
    // baseline, not with zero.
    const std::size_t before = event.storedCount();
    std::vector<Subscriber*> subscribers;
    int calls = 0;
    for (int i = 0; i < 1000; ++i) {
        auto& subscriber = object("s" + std::to_string(i)).addComponent<Subscriber>();
        subscriber.listener = event.add(subscriber, [&] { ++calls; });
        subscribers.push_back(&subscriber);
    }
    EXPECT_EQ(event.listenerCount(), before + 1000);
    for (Subscriber* subscriber : subscribers) {
        engine.destroy(subscriber->sceneObject());
    }
    // Raised before frame(), while the subscribers are marked destroyed but their connections
    // still exist. Skipping must therefore come from the owner check. The frame then deletes the
    // components, and their connection members take the entries out.
    event.raise();
    EXPECT_EQ(calls, 0) << "a handler of a destroyed object never runs, even before it is deleted";
    frame();
    EXPECT_EQ(event.storedCount(), before);
    EXPECT_EQ(event.listenerCount(), before);
}

// An owner-bound listener whose connection is kept elsewhere is erased once its owner is gone.
TEST_F(EventTest, EntriesOfDestroyedOwnersAreErased) {
    Event<> event;
    Owner& owner = object().addComponent<Owner>();
    connections += event.add(owner, [] {});
    engine.destroy(owner);
    frame();
    EXPECT_EQ(event.listenerCount(), 0u);
    // The live count is already zero before this raise, whereas the stored count is checked after
    // it, so the test does not demand that the entry is erased any earlier.
    event.raise();
    EXPECT_EQ(event.storedCount(), 0u);
}

TEST_F(EventTest, ListenersOfDestroyedOwnersAreSkipped) {
    Event<> event;
    Owner& owner = object().addComponent<Owner>();
    int calls = 0;
    connections += event.add(owner, [&] { ++calls; });
    event.raise();
    engine.destroy(owner);
    event.raise();
    EXPECT_EQ(calls, 1);
}

TEST_F(EventTest, ClassEventStartsWithOneDoNothingHandler) {
    ClassEvent<int, bool> event;
    EXPECT_EQ(event.listenerCount(), 1u);
    event.raise(3, true); // no check needed
}

TEST_F(EventTest, SceneEventRunsDataListenersFirstThenRuntimeOnes) {
    SceneEvent<int> event;
    std::vector<std::string> calls;
    Owner& target = object("target").addComponent<Owner>();
    connections += event.addListener([&](int) { calls.push_back("runtime"); });
    event.addDataListener(Ref<Object>(&target), [&](int) { calls.push_back("data 1"); });
    // An empty target is not a destroyed one: this listener runs in both invocations, while "data
    // 1" drops out once its target is destroyed.
    event.addDataListener(Ref<Object>(), [&](int) { calls.push_back("data 2"); });
    event.invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"data 1", "data 2", "runtime"}));

    calls.clear();
    engine.destroy(target);
    event.invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"data 2", "runtime"})) << "a destroyed target is skipped";
}

} // namespace
