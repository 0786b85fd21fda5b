#pragma once

#include <string>

namespace Tessaro::UI::Presenter {

// The words around a value a text presenter shows: every "{}" of the format is replaced by the
// value ("Coins {}" shows "Coins 12"); an empty format shows the value alone.
inline std::string formatText(const std::string& format, const std::string& value) {
    if (format.empty()) {
        return value;
    }
    std::string shown;
    std::string::size_type from = 0;
    for (std::string::size_type at = format.find("{}"); at != std::string::npos; at = format.find("{}", from)) {
        shown.append(format, from, at - from).append(value);
        from = at + 2;
    }
    return shown.append(format, from);
}

} // namespace Tessaro::UI::Presenter
