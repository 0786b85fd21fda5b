#pragma once

#include "platform/animation/AnimatorController.h"

#include <string>
#include <string_view>

namespace Varnel::Engine {

class AnimatorControllerParameterTypeExtension {
public:
    AnimatorControllerParameterTypeExtension() = delete;
    // "Float", "Int", "Bool" or "Trigger".
    static std::string getName(Platform::AnimatorControllerParameterType type);
    // The kind with exactly that name; any other text is an argument error.
    static Platform::AnimatorControllerParameterType parse(std::string_view name);
};

} // namespace Varnel::Engine
