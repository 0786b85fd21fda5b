#pragma once

#include "elements/GlobalCollectableItem.h"
#include "flow/LevelCollectableTypes.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Game {

// A piece counted into the store by its type (cannon ammunition).
class LevelCollectableItem : public GlobalCollectableItem {
public:
    LevelCollectableTypes type = LevelCollectableTypes::CANNON_AMMUNITION;

    static void describe(Platform::Serialization::TypeBuilder<LevelCollectableItem>& type);
    std::string ItemID() override { return LevelCollectableTypesExtension::getItemID(type); }
};

} // namespace Tessaro::Game
