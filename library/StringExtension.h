#pragma once

#include "library/tools/CommonTools.h"
#include "platform/Errors.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>
#include <string>
#include <string_view>

namespace Varnel {

class StringExtension {
public:
    StringExtension() = delete;

    // ASCII letters compared without case ("SHA-256" names, "True", "NaN"); other bytes exactly.
    static bool equalsIgnoreCase(std::string_view a, std::string_view b) {
        return std::ranges::equal(a, b, [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
        });
    }

    // Positional formatting: "{0} of {1}". Placeholders take fmt's format specifications; a broken pattern
    // or a missing argument is a FormatException.
    template <class... Args>
    static std::string format(std::string_view pattern, const Args&... args) {
        try {
            return fmt::format(fmt::runtime(pattern), args...);
        } catch (const fmt::format_error& error) {
            Tools::CommonTools::throwException<Platform::FormatException>(
                "StringExtension", fmt::format("can't format \"{0}\": {1}", pattern, error.what()));
        }
    }
};

} // namespace Varnel
