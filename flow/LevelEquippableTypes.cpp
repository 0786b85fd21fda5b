/*
 * Maps each key type to its printable name and to the identifier of the store good it stands for.
 */
#include "flow/LevelEquippableTypes.h"

#include "flow/GameStoreAssets.h"

namespace Tessaro::Game {

std::string LevelEquippableTypesExtension::getName(LevelEquippableTypes type) {
    switch (type) {
    case LevelEquippableTypes::BLUE_KEY:
        return "BLUE_KEY";
    case LevelEquippableTypes::RED_KEY:
        return "RED_KEY";
    }
    return std::to_string(static_cast<int>(type));
}

// A new key needs a case here as well as in getName, or it falls through to the empty identifier.
std::string LevelEquippableTypesExtension::getItemID(LevelEquippableTypes type) {
    switch (type) {
    case LevelEquippableTypes::BLUE_KEY:
        return GameStoreAssets::BLUE_KEY_LEVEL_EQUIPPABLE_ID;
    case LevelEquippableTypes::RED_KEY:
        return GameStoreAssets::RED_KEY_LEVEL_EQUIPPABLE_ID;
    }
    return {};
}

} // namespace Tessaro::Game
