#include "elements/CollectableItem.h"

#include "platform/Saves.h"
#include "platform/store/ProgressStore.h"

namespace Tessaro::Game {

void CollectableItem::onStart() {
    LevelElementAdapter<Collectable>::onStart();
    Adapted().OnCollected().addListener(*this, [this] { onItemCollected(ItemID()); });
}

void Equippable::onItemCollected(const std::string& itemID) {
    Platform::Store::ProgressStore& store = Platform::Saves::current().progress();
    if (!store.isEquipped(itemID)) {
        store.equip(itemID);
    }
}

void GlobalCollectableItem::onItemCollected(const std::string& itemID) {
    Platform::Saves::current().progress().give(itemID, 1);
}

} // namespace Tessaro::Game
