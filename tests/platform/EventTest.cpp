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
    event.add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
}

// During a raise: a listener removed before its turn is skipped, one added waits for the next raise.
TEST_F(EventTest, ChangesDuringARaiseFollowTheCopyRule) {
    Event<> event;
    std::vector<std::string> calls;
    ListenerId second = 0;
    event.add([&] {
        calls.push_back("first");
        event.remove(second);
        event.add([&] { calls.push_back("added"); });
    });
    second = event.add([&] { calls.push_back("second"); });
    event.add([&] { calls.push_back("third"); });

    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "added"}));
}

TEST_F(EventTest, AListenerMayRemoveItselfAndARaiseMayNest) {
    Event<int> event;
    std::vector<int> calls;
    ListenerId once = 0;
    once = event.add([&](int v) {
        calls.push_back(v);
        event.remove(once);
        if (v == 1) {
            event.raise(2); // nested raise: the removed listener stays out
        }
    });
    event.add([&](int v) { calls.push_back(10 * v); });
    event.raise(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 20, 10}));
    EXPECT_EQ(event.listenerCount(), 1u);
}

TEST_F(EventTest, ListenersOfDestroyedOwnersAreSkipped) {
    Event<> event;
    Owner& owner = object().addComponent<Owner>();
    int calls = 0;
    event.add(owner, [&] { ++calls; });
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
    event.addListener([&](int) { calls.push_back("runtime"); });
    event.addDataListener(Ref<Object>(&target), [&](int) { calls.push_back("data 1"); });
    event.addDataListener(Ref<Object>(), [&](int) { calls.push_back("data 2"); });
    event.invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"data 1", "data 2", "runtime"}));

    calls.clear();
    engine.destroy(target);
    event.invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"data 2", "runtime"})) << "a destroyed target is skipped";
}

} // namespace
