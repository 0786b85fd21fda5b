#pragma once

#include "elements/EquippableUnlockable.h"
#include "flow/LevelEquippableTypes.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Game {

// Opens while the level's key of a colour is equipped.
class LevelEquippableUnlockable : public EquippableUnlockable {
public:
    LevelEquippableTypes type = LevelEquippableTypes::BLUE_KEY;

    static void describe(Platform::Serialization::TypeBuilder<LevelEquippableUnlockable>& type);
    std::string ItemID() override { return LevelEquippableTypesExtension::getItemID(type); }
};

} // namespace Tessaro::Game
