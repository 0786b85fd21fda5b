/*
 * Sets one animator parameter from a text, read according to the parameter's type. The parsers
 * accept a text only as a whole and throw a FormatException otherwise, before the parameter is
 * set. The log line comes last, so a text that fails to parse is not logged as played.
 */
#include "scripting/effects/AnimatorEffect.h"

#include "library/tools/CommonTools.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/NumberChars.h"
#include "platform/serialization/TypeRegistry.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <type_traits>

namespace Tessaro::Effects {

void AnimatorEffect::describe(Platform::Serialization::TypeBuilder<AnimatorEffect>& type) {
    type.field("animator", &AnimatorEffect::animator)
        .field("parameterType", &AnimatorEffect::parameterType)
        .field("parameterName", &AnimatorEffect::parameterName)
        .field("value", &AnimatorEffect::value);
}

namespace {
// Fixed invariant forms, whatever the C locale says.
template <class N>
N parseNumber(const AnimatorEffect& effect, std::string_view text) {
    N number{};
    const auto [end, error] = [&] {
        if constexpr (std::is_floating_point_v<N>) {
            return Platform::floatFromChars(text.data(), text.data() + text.size(), number);
        } else {
            return std::from_chars(text.data(), text.data() + text.size(), number);
        }
    }();
    // Comparing end with the end of the text rejects leftovers: as an int, "12" gives 12, while
    // "12a" and "3.5" stop early and fail. A leading space or a number out of range is reported
    // through error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        Varnel::Tools::CommonTools::throwException<Platform::FormatException>(effect, "\"" + std::string(text) +
                                                                                          "\" is not a number.");
    }
    return number;
}

// Case does not matter, so "True" and "TRUE" both pass, but "1", "yes" and " true" are rejected.
bool parseBool(const AnimatorEffect& effect, std::string_view text) {
    std::string lower(text);
    // The parameter is an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true") {
        return true;
    }
    if (lower == "false") {
        return false;
    }
    Varnel::Tools::CommonTools::throwException<Platform::FormatException>(effect, "\"" + std::string(text) +
                                                                                      "\" is not True or False.");
}
} // namespace

void AnimatorEffect::doPlayEffect() {
    using Type = Platform::AnimatorControllerParameterType;
    switch (parameterType) {
    case Type::Float:
        animator->setFloat(parameterName, parseNumber<float>(*this, value));
        break;
    case Type::Int:
        animator->setInteger(parameterName, parseNumber<int>(*this, value));
        break;
    case Type::Bool:
        animator->setBool(parameterName, parseBool(*this, value));
        break;
    // A trigger takes no value, so the text picks the action: true sets it and false resets it.
    case Type::Trigger:
        if (parseBool(*this, value)) {
            animator->setTrigger(parameterName);
        } else {
            animator->resetTrigger(parameterName);
        }
        break;
    // Another type leaves the animator alone, yet the log line below is still written.
    default:
        break;
    }
    Platform::Log::info("Playing animator effect with value: {0}", value);
}

} // namespace Tessaro::Effects
