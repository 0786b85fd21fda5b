#pragma once

#include "elements/CollectableItem.h"

namespace Tessaro::Game {

// Equips the item on collection (a key): collecting it again changes nothing.
class Equippable : public CollectableItem {
public:
    void onItemCollected(const std::string& itemID) override;
};

} // namespace Tessaro::Game
