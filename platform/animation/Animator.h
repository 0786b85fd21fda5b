#pragma once

#include "platform/Component.h"
#include "platform/animation/AnimatorController.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

// Plays an animation state machine on its object and holds the machine's parameter values.
class Animator : public Component {
public:
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Takes the controller's parameters with their defaults.
    void setController(std::shared_ptr<const AnimatorController> controller);

    const std::vector<AnimatorControllerParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }

    // Unknown names are ignored with a warning in the log, as a state machine does; a name of the
    // wrong kind too.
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

private:
    struct Value {
        float number = 0.0f; // floats and ints
        bool flag = false;   // bools and triggers
    };
    Value* find(const std::string& name, AnimatorControllerParameterType type);
    const Value* find(const std::string& name, AnimatorControllerParameterType type) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
};

} // namespace Platform
