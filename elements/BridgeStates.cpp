/*
 * Maps a bridge state to its enumerator's name, for example 1 to "TO_CROSSABLE".
 */
#include "elements/BridgeStates.h"

namespace Tessaro {

std::string BridgeStatesExtension::getName(BridgeStates state) {
    switch (state) {
    case BridgeStates::CROSSABLE:
        return "CROSSABLE";
    case BridgeStates::TO_CROSSABLE:
        return "TO_CROSSABLE";
    case BridgeStates::UNCROSSABLE:
        return "UNCROSSABLE";
    case BridgeStates::TO_UNCROSSABLE:
        return "TO_UNCROSSABLE";
    }
    // Without a default case above, compilers can warn about an unhandled new enumerator. A value
    // of 7 gives "7".
    return std::to_string(static_cast<int>(state));
}

} // namespace Tessaro
