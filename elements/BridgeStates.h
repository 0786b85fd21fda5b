#pragma once

#include <cstdint>
#include <string>

namespace Tessaro {

// Whether a bridge can be walked over, or is turning towards it or away from it.
enum class BridgeStates : std::int32_t { CROSSABLE = 0, TO_CROSSABLE = 1, UNCROSSABLE = 2, TO_UNCROSSABLE = 3 };

class BridgeStatesExtension {
public:
    BridgeStatesExtension() = delete;

    // The value's name; a number outside the enumeration gives its digits.
    static std::string getName(BridgeStates state);
};

} // namespace Tessaro
