#pragma once

#include "platform/Curve.h"
#include "platform/serialization/Describe.h"

#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {

// What a clip animates on the object or one of its children.
enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ, // local Euler angles in degrees
    ScaleX,
    ScaleY,
    ScaleZ,
    Active, // on while the curve is at 0.5 or above
    Alpha,  // the object's canvas group
};

struct AnimationCurveBinding {
    std::string path; // child path from the animated object ("Body/Head"); empty for the object itself
    AnimatedProperty property = AnimatedProperty::PositionX;
    Curve curve;

    // {"path", "property", "keys"}: the keys as scene-file curves write them.
    static void describe(Platform::Serialization::TypeBuilder<AnimationCurveBinding>& type);
};

// A named event at a time of a clip, delivered to the animated object's components.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;

    // {"time", "function", "string", "float", "int"}
    static void describe(Platform::Serialization::TypeBuilder<AnimationEvent>& type);
};

// A clip asset, shared by every state machine that uses it. Events may be added at run time
// (fade markers), under the clip's lock.
class AnimationClip {
public:
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationCurveBinding> curves;

    // A clip file: {"name", "length", "loop", "curves", "events"}; the name defaults to the file's.
    static void describe(Platform::Serialization::TypeBuilder<AnimationClip>& type);

    std::mutex& lock() const { return lock_; }
    // A copy, taken under the lock.
    std::vector<AnimationEvent> events() const;
    // Adds the event unless one with the same function and time is there; true when added. Takes the lock.
    bool addEventIfMissing(const AnimationEvent& event);
    // The same for several events, checked and added under one hold of the lock.
    void addEventsIfMissing(std::initializer_list<AnimationEvent> events);
    void addEvent(const AnimationEvent& event);

private:
    bool addUnlocked(const AnimationEvent& event);
    mutable std::mutex lock_;
    std::vector<AnimationEvent> events_;
};

} // namespace Platform
