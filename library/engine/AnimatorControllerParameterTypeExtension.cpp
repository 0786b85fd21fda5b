/*
 * Turns animator parameter kinds into names and back. Both directions use the platform's name
 * function, so a name from getName parses back to its kind as long as that kind is in the
 * platform's list.
 */
#include "library/engine/AnimatorControllerParameterTypeExtension.h"

#include "library/tools/CommonTools.h"

#include <array>
#include <utility>

namespace Varnel::Engine {

using Type = Platform::AnimatorControllerParameterType;

// The engine's table: the animation files name these kinds too.
std::string AnimatorControllerParameterTypeExtension::getName(Type type) {
    return Platform::parameterTypeName(type);
}

Type AnimatorControllerParameterTypeExtension::parse(std::string_view name) {
    // The comparison is exact, so "float" does not match "Float".
    for (Type value : Platform::ANIMATOR_PARAMETER_TYPES) {
        if (Platform::parameterTypeName(value) == name) {
            return value;
        }
    }
    Tools::CommonTools::throwException<Platform::ArgumentException>(
        "AnimatorControllerParameterTypeExtension", fmt::format("\"{0}\" is not an animator parameter kind.", name));
}

} // namespace Varnel::Engine
