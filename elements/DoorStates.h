#pragma once

#include <cstdint>
#include <string>

namespace Tessaro {

// Where a door stands or moves to.
enum class DoorStates : std::int32_t { OPEN = 0, CLOSED = 1, OPENING = 2, CLOSING = 3 };

class DoorStatesExtension {
public:
    DoorStatesExtension() = delete;

    // The value's name; a number outside the enumeration gives its digits.
    static std::string getName(DoorStates state);
};

} // namespace Tessaro
