#pragma once

#include "library/tools/CommonTools.h"
#include "platform/Errors.h"

#include <fmt/format.h>
#include <string>
#include <string_view>

namespace Varnel {

class StringExtension {
public:
    StringExtension() = delete;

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
