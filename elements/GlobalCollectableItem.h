#pragma once

#include "elements/CollectableItem.h"

namespace Tessaro::Game {

// Gives one unit of the item on each collection (cannon ammunition).
class GlobalCollectableItem : public CollectableItem {
public:
    void onItemCollected(const std::string& itemID) override;
};

} // namespace Tessaro::Game
