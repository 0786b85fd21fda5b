#pragma once

#include "elements/Collectable.h"
#include "elements/LevelElementAdapter.h"
#include "flow/LevelCollectableTypes.h"
#include "flow/LevelEquippableTypes.h"

#include <string>

namespace Tessaro::Game {

// Turns the collection of its piece into a store action on one item.
class CollectableItem : public LevelElementAdapter<Collectable> {
public:
    virtual std::string ItemID() = 0;
    virtual void onItemCollected(const std::string& itemID) = 0;

protected:
    void onStart() override;
};

// Equips the item on collection (a key): collecting it again changes nothing.
class Equippable : public CollectableItem {
public:
    void onItemCollected(const std::string& itemID) override;
};

// Gives one unit of the item on each collection (cannon ammunition).
class GlobalCollectableItem : public CollectableItem {
public:
    void onItemCollected(const std::string& itemID) override;
};

class LevelEquippable : public Equippable {
public:
    LevelEquippableTypes type = LevelEquippableTypes::BLUE_KEY;
    std::string ItemID() override { return LevelEquippableTypesExtension::getItemID(type); }
};

class LevelCollectableItem : public GlobalCollectableItem {
public:
    LevelCollectableTypes type = LevelCollectableTypes::CANNON_AMMUNITION;
    std::string ItemID() override { return LevelCollectableTypesExtension::getItemID(type); }
};

} // namespace Tessaro::Game
