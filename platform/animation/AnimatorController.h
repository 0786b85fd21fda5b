#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/serialization/Describe.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

// The kinds of state-machine parameters, with the engine's type codes.
enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
inline constexpr AnimatorControllerParameterType ANIMATOR_PARAMETER_TYPES[] = {
    AnimatorControllerParameterType::Float, AnimatorControllerParameterType::Int, AnimatorControllerParameterType::Bool,
    AnimatorControllerParameterType::Trigger};
// "Float", "Int", "Bool" or "Trigger"; the number for anything else. The one table of these names.
std::string parameterTypeName(AnimatorControllerParameterType type);

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;

    // {"name", "type", "default"}: the default is true or false, or a number.
    static void describe(Platform::Serialization::TypeBuilder<AnimatorControllerParameter>& type);
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;

    static void describe(Platform::Serialization::TypeBuilder<AnimatorCondition>& type);
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip; // none: the state holds still
    float speed = 1.0f;
    std::string clipPath{}; // as the file names the clip; the library loads it

    // {"name", "clip", "speed"}
    static void describe(Platform::Serialization::TypeBuilder<AnimatorState>& type);
};

// Taken at once when every condition holds (and, with an exit time, once the state's normalised
// time reached it). An empty `from` is the any-state: it leaves every state but the target.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;

    // {"from", "to", "conditions", "exitTime"}: giving an exit time turns it on.
    static void describe(Platform::Serialization::TypeBuilder<AnimatorTransition>& type);
};

// An animation state machine asset, shared by every animator that plays it.
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;

    // A controller file: {"parameters", "states", "defaultState", "transitions"}. That the names
    // match up is the library's check, once the file is read.
    static void describe(Platform::Serialization::TypeBuilder<AnimatorController>& type);

    const AnimatorState* findState(const std::string& stateName) const;
    // Every clip its states use, in state order, each once.
    std::vector<std::shared_ptr<AnimationClip>> animationClips() const;
};

} // namespace Platform
