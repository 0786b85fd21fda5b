/*
 * Checks how the JSON of a scene turns into field values, object references and event listeners on
 * live components. The tests write a scene, load it, look the objects up through the engine and
 * compare what they hold. Some then invoke the events and read the recorded calls, which shows
 * both the order of the listeners and the argument that reached them. The component types have to
 * be registered before the load that names them, which the set-up does for the shared test types
 * and one test does for its own class.
 */
#include "serialization/TestTypes.h"
#include "support/ContentFixture.h"

#include "elements/LevelEquippable.h"
#include "platform/serialization/Codec.h"

using namespace Platform;
using Tessaro::Testing::DoorStates;
using Tessaro::Testing::Everything;

namespace {

// Adds only the test types to the base fixture; the tests write their own scenes.
class FieldKindsTest : public TestSupport::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        Tessaro::Testing::registerTestTypes(registry);
    }
};

// A single scene covers the field kinds, so a new kind needs both a line in the JSON and a check
// below.
TEST_F(FieldKindsTest, EveryFieldKindIsRead) {
    // Components may be named in full, as "Tessaro.Testing.Everything", or by the last part alone,
    // as "Everything" in the listener. References are object ids, and they may point to the object
    // that holds them, as "others" does with "all".
    writeScene("Kinds", R"({
      "format": 2,
      "objects": [
        {"id": "box", "name": "Box", "tag": "Ground", "layer": "UI", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "scale": [2, 2, 2], "components": [{"type": "Collider", "size": [1, 2, 1], "isTrigger": true}]},
        {"id": "all", "components": [{
          "type": "Tessaro.Testing.Everything",
          "flag": true, "count": -3, "speed": 2.5, "precise": 0.125, "text": "hello",
          "v2": [1, 2], "v3": [1, 2, 3], "color": "#FF000080", "rotation": [0, 180, 0],
          "initialState": "OPENING",
          "curve": {"linear": [0, 0, 2, 10]},
          "numbers": [3, 1, 2],
          "loot": {"item": "coins_currency_id", "amount": 5},
          "loots": [{"item": "a"}, {"item": "b", "amount": 2}],
          "maybe": 0.5,
          "other": "box",
          "collider": "box",
          "others": ["box", "all"],
          "animation": {"from": 1, "to": 4, "time": 0.5, "normalizedCurve": [[0, 0], [1, 1, 1, 1]],
                        "onAnimationEnd": [{"target": "all", "component": "Everything", "method": "open"}]}
        }]}
      ]})");
    ASSERT_EQ(load("Kinds"), "");
    SceneObject* box = engine.findWithTag("Ground");
    // Stops here on null, because the following lines dereference the pointer.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name(), "Box");
    // The file gives the layer by name, and "UI" is layer 5.
    EXPECT_EQ(box->layer(), 5);
    EXPECT_EQ(box->transform().localPosition(), glm::vec3(1, 2, 3));
    // Angles are compared with a tolerance, since turning degrees into a rotation and back may
    // round.
    EXPECT_NEAR(box->transform().localEulerAngles().y, 90, 1e-4);
    EXPECT_EQ(box->transform().localScale(), glm::vec3(2));
    EXPECT_TRUE(box->getComponent<Collider>()->isTrigger());

    Everything* all = engine.findObjectOfType<Everything>();
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->sceneObject().name(), "all") << "the name defaults to the id";
    EXPECT_TRUE(all->flag);
    EXPECT_EQ(all->count, -3);
    // 2.5 and 0.125 are exact in binary, so these two can be compared without a tolerance.
    EXPECT_EQ(all->speed, 2.5f);
    EXPECT_EQ(all->precise, 0.125);
    EXPECT_EQ(all->text, "hello");
    EXPECT_EQ(all->v2, glm::vec2(1, 2));
    EXPECT_EQ(all->v3, glm::vec3(1, 2, 3));
    // The last two hex digits are the alpha: 80 is 128, so it becomes 128 / 255, about 0.502.
    EXPECT_EQ(all->color, glm::vec4(1, 0, 0, 128 / 255.0f));
    // Half a turn about y has the quaternion y part sin(90°) = 1. A quaternion and its negative
    // are the same rotation, so the sign is dropped.
    EXPECT_NEAR(std::abs(all->rotation.y), 1.0f, 1e-6);
    EXPECT_EQ(all->initialState, DoorStates::OPENING);
    // The line runs from (0, 0) to (2, 10), so halfway, at 1, it gives 5.
    EXPECT_FLOAT_EQ(all->curve.evaluate(1), 5);
    // The list is deliberately unsorted: its order in the file must survive.
    EXPECT_EQ(all->numbers, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(all->loot.item, "coins_currency_id");
    EXPECT_EQ(all->loot.amount, 5);
    ASSERT_EQ(all->loots.size(), 2u);
    EXPECT_EQ(all->loots[0].amount, 1) << "record fields left out keep their defaults";
    EXPECT_EQ(all->loots[1].amount, 2);
    EXPECT_EQ(all->maybe, 0.5f);
    EXPECT_EQ(all->other.get(), box);
    // The file names only the object "box"; the field's type decides that the reference ends at
    // its Collider.
    EXPECT_EQ(all->collider.get(), box->getComponent<Collider>());
    ASSERT_EQ(all->others.size(), 2u);
    EXPECT_EQ(all->others[1].get(), &all->sceneObject());
    EXPECT_EQ(all->animation.from, 1);
    EXPECT_EQ(all->animation.time, 0.5f);
    // The two keys are written with two and with four numbers, and both forms count as a key.
    EXPECT_EQ(all->animation.normalizedCurve.keys().size(), 2u);
    EXPECT_EQ(all->animation.OnAnimationEnd().listenerCount(), 1u);
}

// The component entry holds nothing but its type, so the values below come from constructing the
// component and not from the file.
TEST_F(FieldKindsTest, FieldsLeftOutKeepTheirConstructionDefaults) {
    writeScene("Defaults", R"({"format": 2, "objects": [{"id": "a", "components": [{"type": "Everything"}]}]})");
    ASSERT_EQ(load("Defaults"), "");
    Everything* all = engine.findObjectOfType<Everything>();
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->count, 7);
    EXPECT_EQ(all->text, "default");
    EXPECT_EQ(all->initialState, DoorStates::CLOSED);
    EXPECT_TRUE(all->enabled());
    // A reference left out is no error, unlike one that names an unknown id; it just reads as
    // missing.
    EXPECT_TRUE(all->other.isMissing());
}

TEST_F(FieldKindsTest, ListenersCallOperationsWithFixedOrPassedArguments) {
    // A listener without "component" targets the object itself, as setActive on the lamp does. On
    // onValue, the listener without "arg" receives the value passed to invoke(), and the one with
    // "arg" gets its fixed 9 instead.
    writeScene("Wiring", R"({"format": 2, "objects": [
      {"id": "lamp"},
      {"id": "door", "components": [{"type": "Everything",
        "onPressed": [
          {"target": "door", "component": "Everything", "method": "open"},
          {"target": "door", "component": "Everything", "method": "setState", "arg": "CLOSING"},
          {"target": "door", "component": "Everything", "method": "say", "arg": "hi"},
          {"target": "lamp", "method": "setActive", "arg": false}
        ],
        "onValue": [
          {"target": "door", "component": "Everything", "method": "setSpeed"},
          {"target": "door", "component": "Everything", "method": "setSpeed", "arg": 9}
        ]}]}
    ]})");
    ASSERT_EQ(load("Wiring"), "");
    Everything* door = engine.findObjectOfType<Everything>();
    ASSERT_NE(door, nullptr);
    // Added after the load, so it runs behind the listeners from the file. It captures the local
    // pointer by reference and must not be invoked once this test has returned.
    connections += door->onPressed.addListener([&] { door->calls.push_back("run-time listener"); });
    door->onPressed.invoke();
    door->onValue.invoke(2.0f);
    // "state 3" is CLOSING, counted from 0 in the order OPEN, CLOSED, OPENING, CLOSING. The 2
    // passed in appears once, and the second speed is the fixed 9.
    EXPECT_EQ(door->calls, (std::vector<std::string>{"open", "state 3", "say hi", "run-time listener", "speed 2.000000",
                                                     "speed 9.000000"}));
    // Neither object has a tag, and the lamp stands first in the file. The search gets to the door
    // only because it passes over inactive objects.
    EXPECT_EQ(engine.findWithTag("Untagged")->name(), "door") << "the lamp was switched off";
}

// One operation name registered with different arguments, as an overloaded method is.
class Dimmer : public Component {
public:
    std::vector<std::string> calls;
    void set() { calls.push_back("set"); }
    void set(bool on) { calls.push_back(on ? "set on" : "set off"); }
    // std::to_string writes six decimals, hence "set 0.500000" in the expected calls.
    void set(float level) { calls.push_back("set " + std::to_string(level)); }
};

TEST_F(FieldKindsTest, OverloadsUnderOneNameAreChosenByTheListenersArgument) {
    // The casts pick one overload each, as &Dimmer::set alone is ambiguous. The order matters too:
    // bool stands before float, and the message for an argument that fits neither comes from the
    // first of them.
    registry.component<Dimmer, Component>()
        .operation("set", static_cast<void (Dimmer::*)()>(&Dimmer::set))
        .operation("set", static_cast<void (Dimmer::*)(bool)>(&Dimmer::set))
        .operation("set", static_cast<void (Dimmer::*)(float)>(&Dimmer::set));
    // No argument selects set(), false selects the bool version and 0.5 the float one. On onValue
    // no argument is written, but the event passes a float, so the float version is chosen there
    // as well.
    writeScene("Overloads", R"({"format": 2, "objects": [
      {"id": "dimmer", "components": [{"type": "Dimmer"}]},
      {"id": "panel", "components": [{"type": "Everything",
        "onPressed": [
          {"target": "dimmer", "component": "Dimmer", "method": "set"},
          {"target": "dimmer", "component": "Dimmer", "method": "set", "arg": false},
          {"target": "dimmer", "component": "Dimmer", "method": "set", "arg": 0.5}],
        "onValue": [{"target": "dimmer", "component": "Dimmer", "method": "set"}]}]}
    ]})");
    ASSERT_EQ(load("Overloads"), "");
    Everything* panel = engine.findObjectOfType<Everything>();
    panel->onPressed.invoke();
    panel->onValue.invoke(2.0f);
    EXPECT_EQ(engine.findObjectOfType<Dimmer>()->calls,
              (std::vector<std::string>{"set", "set off", "set 0.500000", "set 2.000000"}));

    // A text fits neither bool nor float, so the load itself must fail, before any event is
    // invoked.
    writeScene("NoFit", R"({"format": 2, "objects": [
      {"id": "dimmer", "components": [{"type": "Dimmer"}]},
      {"id": "panel", "components": [{"type": "Everything",
        "onPressed": [{"target": "dimmer", "component": "Dimmer", "method": "set", "arg": "bright"}]}]}
    ]})");
    EXPECT_NE(load("NoFit").find("/objects/1/components/0/onPressed/0: arg: expected true or false"), std::string::npos)
        << "nothing fits: the first overload that takes an argument reports";
}

TEST_F(FieldKindsTest, EnabledAndComponentOperationsComeFromTheEngineTypes) {
    // The child says nothing about being active, so its state in the hierarchy can only come from
    // its parent.
    writeScene("Enabled", R"({"format": 2, "objects": [{"id": "a", "active": false,
      "components": [{"type": "Collider", "enabled": false}],
      "children": [{"id": "child"}]}]})");
    ASSERT_EQ(load("Enabled"), "");
    // Taken by position, because a search may pass over inactive objects.
    SceneObject& a = engine.scenes().activeScene()->root(0);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(a.child(0).activeInHierarchy());
    // The component's own switch is separate from the object's, so it needs a check of its own.
    EXPECT_FALSE(a.getComponent<Collider>()->enabled());
}

} // namespace

namespace {

// A key's adapter has a field of its own called "type", so the file names the component by "$type".
TEST_F(FieldKindsTest, ComponentsWithATypeFieldAreNamedByDollarType) {
    // With "$type" present, "type" is left free to fill the field. The blue object has no "$type",
    // so its "type" is used up as the component name and the field keeps its default.
    writeScene("Keys", R"({"format": 2, "objects": [
      {"id": "red", "components": [{"type": "Key"}, {"$type": "LevelEquippable", "type": "RED_KEY"}]},
      {"id": "blue", "components": [{"type": "Key"}, {"type": "LevelEquippable"}]}]})");
    ASSERT_EQ(load("Keys"), "");
    std::vector<Tessaro::Game::LevelEquippable*> keys = engine.findObjectsOfType<Tessaro::Game::LevelEquippable>();
    ASSERT_EQ(keys.size(), 2u);
    // The checks rely on the components being found in file order, red before blue.
    EXPECT_EQ(keys[0]->ItemID(), "red_key_id");
    EXPECT_EQ(keys[1]->ItemID(), "blue_key_id") << "without \"$type\", \"type\" still names the component";

    // A field value alone does not identify the component: without "$type" the reader looks for a
    // component called RED_KEY.
    writeScene("Wrong", R"({"format": 2, "objects": [{"id": "red", "components": [{"type": "RED_KEY"}]}]})");
    EXPECT_EQ(load("Wrong"),
              "SceneFileError: Wrong.scene.json: /objects/0/components/0/type: unknown type \"RED_KEY\"");
}

} // namespace
