#include "elements/CollectableItem.h"

namespace Tessaro::Game {

void CollectableItem::onStart() {
    LevelElementAdapter<Collectable>::onStart();
    collectedListener_ = Adapted().OnCollected().addListener(*this, [this] { onItemCollected(ItemID()); });
}

} // namespace Tessaro::Game
