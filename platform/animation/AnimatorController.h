#pragma once

#include <string>
#include <vector>

namespace Platform {

// The kinds of state-machine parameters, with the engine's type codes.
enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// An animation state machine asset, shared by every animator that plays it.
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
};

} // namespace Platform
