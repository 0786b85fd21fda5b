/*
 * Maps each collectable to its printable name and to the identifier of its store item.
 */
#include "flow/LevelCollectableTypes.h"

#include "flow/GameStoreAssets.h"

namespace Tessaro::Game {

std::string LevelCollectableTypesExtension::getName(LevelCollectableTypes type) {
    switch (type) {
    case LevelCollectableTypes::CANNON_AMMUNITION:
        return "CANNON_AMMUNITION";
    }
    // Reached by a number outside the enumeration, so a value of 7 gives "7".
    return std::to_string(static_cast<int>(type));
}

std::string LevelCollectableTypesExtension::getItemID(LevelCollectableTypes type) {
    switch (type) {
    case LevelCollectableTypes::CANNON_AMMUNITION:
        return GameStoreAssets::CANNON_AMMUNITION_ID;
    }
    return {};
}

} // namespace Tessaro::Game
