#pragma once

#include "elements/CollectableUnlockable.h"
#include "flow/LevelCollectableTypes.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Game {

// Opens for the level's collected goods of a type (cannon ammunition).
class LevelCollectableUnlockable : public CollectableUnlockable {
public:
    LevelCollectableTypes type = LevelCollectableTypes::CANNON_AMMUNITION;

    static void describe(Platform::Serialization::TypeBuilder<LevelCollectableUnlockable>& type);
    std::string ItemID() override { return LevelCollectableTypesExtension::getItemID(type); }
};

} // namespace Tessaro::Game
