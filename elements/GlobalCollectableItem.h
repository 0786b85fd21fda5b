#pragma once

#include "elements/CollectableItem.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Game {

// Gives one unit of the item on each collection (cannon ammunition).
class GlobalCollectableItem : public CollectableItem {
public:
    static void describe(Platform::Serialization::TypeBuilder<GlobalCollectableItem>& type);

    void onItemCollected(const std::string& itemID) override;
};

} // namespace Tessaro::Game
