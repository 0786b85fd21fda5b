#pragma once

#include "elements/Equippable.h"
#include "flow/LevelEquippableTypes.h"

namespace Tessaro::Game {

// A key of the level: equips the key good of its type.
class LevelEquippable : public Equippable {
public:
    LevelEquippableTypes type = LevelEquippableTypes::BLUE_KEY;
    std::string ItemID() override { return LevelEquippableTypesExtension::getItemID(type); }
};

} // namespace Tessaro::Game
