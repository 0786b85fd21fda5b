#pragma once

#include <cstdint>
#include <string>

namespace Tessaro {

// Where an elevator stands or moves to.
enum class ElevatorStates : std::int32_t { RAISING = 0, RAISED = 1, SINKING = 2, SUNKEN = 3 };

class ElevatorStatesExtension {
public:
    ElevatorStatesExtension() = delete;

    // The value's name; a number outside the enumeration gives its digits.
    static std::string getName(ElevatorStates state);
};

} // namespace Tessaro
