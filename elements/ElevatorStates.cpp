/*
 * Turns an elevator state into text, as in the error about a moving initial state; an unlisted 9
 * gives "9".
 */
#include "elements/ElevatorStates.h"

namespace Tessaro {

std::string ElevatorStatesExtension::getName(ElevatorStates state) {
    switch (state) {
    case ElevatorStates::RAISING:
        return "RAISING";
    case ElevatorStates::RAISED:
        return "RAISED";
    case ElevatorStates::SINKING:
        return "SINKING";
    case ElevatorStates::SUNKEN:
        return "SUNKEN";
    }
    return std::to_string(static_cast<int>(state));
}

} // namespace Tessaro
