/*
 * Gives the serialization tests two components, a record and an enum, and binds their members to
 * the names that scene files use. Once registerTestTypes has run on a registry, JSON can set the
 * fields and events can call the operations by those names. The operations write to a log on the
 * component, so a test can see which ran, in what order and with what argument.
 */
#pragma once

#include "platform/Component.h"
#include "platform/Curve.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/serialization/TypeRegistry.h"
#include "scripting/animation/FloatAnimation.h"

#include <optional>
#include <string>
#include <vector>

namespace Tessaro::Testing {

// Files use the registered names, but setState logs the number, so OPENING appears as "state 2".
enum class DoorStates { OPEN = 0, CLOSED = 1, OPENING = 2, CLOSING = 3 };

struct Loot {
    std::string item;
    int amount = 1;
};

// A component with a field of every kind a scene file can set.
class Everything : public Platform::Component {
public:
    bool flag = false;
    // This and the next two defaults are not zero, so an untouched field can be told from one set
    // to zero.
    int count = 7;
    float speed = 1.5f;
    double precise = 0.25;
    std::string text = "default";
    glm::vec2 v2{0.0f};
    glm::vec3 v3{0.0f};
    glm::vec4 color{1.0f};
    // The w part comes first, which makes this the identity rotation.
    glm::quat rotation{1, 0, 0, 0};
    DoorStates initialState = DoorStates::CLOSED;
    Platform::Curve curve;
    std::vector<int> numbers;
    Loot loot;
    std::vector<Loot> loots;
    // Empty means no value was given, which differs from a stored 0.
    std::optional<float> maybe;
    Platform::Ref<Platform::SceneObject> other;
    Platform::Ref<Platform::Collider> collider;
    std::vector<Platform::Ref<Platform::SceneObject>> others;
    Platform::SceneEvent<> onPressed;
    Platform::SceneEvent<float> onValue;
    Animation::FloatAnimation animation;

    // Not registered as a field, so it stays out of reach of scene files.
    std::vector<std::string> calls;
    void open() { calls.push_back("open"); }
    void setState(DoorStates state) { calls.push_back("state " + std::to_string(static_cast<int>(state))); }
    // std::to_string writes six decimals: 2.5 is logged as "speed 2.500000".
    void setSpeed(float value) { calls.push_back("speed " + std::to_string(value)); }
    void say(std::string word) { calls.push_back("say " + word); }
};

class Hatch : public Platform::Component {
public:
    DoorStates initialState = DoorStates::CLOSED;
    // The door template sets 2, which shows apart from this default.
    int leafCount = 1;
};

inline void registerTestTypes(Platform::Serialization::TypeRegistry& registry) {
    // These spellings are what a file must contain, so changing one breaks the JSON that uses it.
    registry.enumeration<DoorStates>({{DoorStates::OPEN, "OPEN"},
                                      {DoorStates::CLOSED, "CLOSED"},
                                      {DoorStates::OPENING, "OPENING"},
                                      {DoorStates::CLOSING, "CLOSING"}});
    registry.record<Loot>().field("item", &Loot::item).field("amount", &Loot::amount);
    // The strings are independent of the C++ names: renaming a member leaves files valid, renaming
    // a string does not.
    registry.component<Everything, Platform::Component>()
        .field("flag", &Everything::flag)
        .field("count", &Everything::count)
        .field("speed", &Everything::speed)
        .field("precise", &Everything::precise)
        .field("text", &Everything::text)
        .field("v2", &Everything::v2)
        .field("v3", &Everything::v3)
        .field("color", &Everything::color)
        .field("rotation", &Everything::rotation)
        .field("initialState", &Everything::initialState)
        .field("curve", &Everything::curve)
        .field("numbers", &Everything::numbers)
        .field("loot", &Everything::loot)
        .field("loots", &Everything::loots)
        .field("maybe", &Everything::maybe)
        .field("other", &Everything::other)
        .field("collider", &Everything::collider)
        .field("others", &Everything::others)
        .field("onPressed", &Everything::onPressed)
        .field("onValue", &Everything::onValue)
        .field("animation", &Everything::animation)
        .operation("open", &Everything::open)
        .operation("setState", &Everything::setState)
        .operation("setSpeed", &Everything::setSpeed)
        .operation("say", &Everything::say);
    registry.component<Hatch, Platform::Component>()
        .field("initialState", &Hatch::initialState)
        .field("leafCount", &Hatch::leafCount);
}

} // namespace Tessaro::Testing
