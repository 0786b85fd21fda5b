/*
 * Turns a door state into text: OPENING gives "OPENING", while an unlisted 7 leaves the switch and
 * gives "7".
 */
#include "elements/DoorStates.h"

namespace Tessaro {

std::string DoorStatesExtension::getName(DoorStates state) {
    switch (state) {
    case DoorStates::OPEN:
        return "OPEN";
    case DoorStates::CLOSED:
        return "CLOSED";
    case DoorStates::OPENING:
        return "OPENING";
    case DoorStates::CLOSING:
        return "CLOSING";
    }
    return std::to_string(static_cast<int>(state));
}

} // namespace Tessaro
