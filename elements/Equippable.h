#pragma once

#include "elements/CollectableItem.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Game {

// Equips the item on collection (a key): collecting it again changes nothing.
class Equippable : public CollectableItem {
public:
    static void describe(Platform::Serialization::TypeBuilder<Equippable>& type);

    void onItemCollected(const std::string& itemID) override;
};

} // namespace Tessaro::Game
