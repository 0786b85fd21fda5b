#include "library/engine/AnimatorControllerParameterTypeExtension.h"

#include "library/tools/CommonTools.h"

#include <array>
#include <utility>

namespace Varnel::Engine {

namespace {
using Type = Platform::AnimatorControllerParameterType;
constexpr std::array<std::pair<Type, std::string_view>, 4> NAMES = {
    {{Type::Float, "Float"}, {Type::Int, "Int"}, {Type::Bool, "Bool"}, {Type::Trigger, "Trigger"}}};
} // namespace

std::string AnimatorControllerParameterTypeExtension::getName(Type type) {
    for (const auto& [value, name] : NAMES) {
        if (value == type) {
            return std::string(name);
        }
    }
    return std::to_string(static_cast<int>(type));
}

Type AnimatorControllerParameterTypeExtension::parse(std::string_view name) {
    for (const auto& [value, text] : NAMES) {
        if (text == name) {
            return value;
        }
    }
    Tools::CommonTools::throwException<Platform::ArgumentException>(
        "AnimatorControllerParameterTypeExtension", fmt::format("\"{0}\" is not an animator parameter kind.", name));
}

} // namespace Varnel::Engine
