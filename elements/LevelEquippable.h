#pragma once

#include "elements/Equippable.h"
#include "flow/LevelEquippableTypes.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Game {

// A key of the level: equips the key good of its type.
class LevelEquippable : public Equippable {
public:
    LevelEquippableTypes type = LevelEquippableTypes::BLUE_KEY;

    static void describe(Platform::Serialization::TypeBuilder<LevelEquippable>& type);
    std::string ItemID() override { return LevelEquippableTypesExtension::getItemID(type); }
};

} // namespace Tessaro::Game
