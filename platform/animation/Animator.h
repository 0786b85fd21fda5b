#pragma once

#include "platform/Component.h"
#include "platform/animation/AnimatorController.h"
#include "platform/serialization/Describe.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

// What an animation event's receiver is told: the event and the clip that fired it.
struct AnimationEventRecord {
    const AnimationEvent& event;
    const AnimationClip& clip;
};

// Components on an animated object that take clip events; each picks the function names it knows.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void onAnimationEvent(const AnimationEventRecord& record) = 0;
};

// Plays an animation state machine on its object: parameter values, the current state, clip curves
// applied to the object and its children, and clip events delivered to its components. The engine's
// animation stage advances it once per frame.
class Animator : public Component {
public:
    static void describe(Serialization::TypeBuilder<Animator>& type);

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Takes the controller's parameters with their defaults and enters its default state.
    void setController(std::shared_ptr<const AnimatorController> controller);
    // The controller asset by its path under the content's animation folder ("Panels/Fade").
    const std::string& controllerPath() const { return controllerPath_; }
    void setControllerPath(const std::string& path);

    const std::vector<AnimatorControllerParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }

    // Unknown names and names of the wrong kind are ignored with a warning in the log, as a state
    // machine does.
    void setFloat(const std::string& name, float value);
    float getFloat(const std::string& name) const;
    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    // Whether a trigger is set and not yet used up by a transition.
    bool isTriggerSet(const std::string& name) const;

    // Plays the state at once, without a transition: from its start, unless it is playing already
    // (then it goes on). An unknown state is ignored with a warning.
    void play(const std::string& stateName);
    const std::string& currentStateName() const;
    bool isPlaying(const std::string& stateName) const { return state_ && state_->name == stateName; }
    // Seconds into the current state, and the same as a fraction of its clip (loops count up).
    float stateTime() const { return time_; }
    float normalizedTime() const;
    // Every clip the controller's states use.
    std::vector<std::shared_ptr<AnimationClip>> animationClips() const;

    // One step of the state machine: transitions, time, curves, events.
    void advance(float deltaTime);

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    struct Value {
        float number = 0.0f; // floats and ints
        bool flag = false;   // bools and triggers
    };
    Value* find(const std::string& name, AnimatorControllerParameterType type);
    const Value* find(const std::string& name, AnimatorControllerParameterType type) const;
    bool conditionHolds(const AnimatorCondition& condition) const;
    bool takeTransition();
    void enter(const AnimatorState* state);
    void apply(const AnimationClip& clip, float clipTime);
    void fireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);

    std::shared_ptr<const AnimatorController> controller_;
    std::string controllerPath_;
    std::vector<Value> values_;
    const AnimatorState* state_ = nullptr;
    float time_ = 0.0f;
    bool fresh_ = false; // entered and not advanced yet: events at time 0 are still due
};

} // namespace Platform
