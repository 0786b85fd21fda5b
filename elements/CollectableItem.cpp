#include "elements/CollectableItem.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void CollectableItem::describe(Platform::Serialization::TypeBuilder<CollectableItem>& type) {
    type.abstractType();
}

void CollectableItem::onStart() {
    LevelElementAdapter<Collectable>::onStart();
    collectedListener_ = Adapted().OnCollected().addListener(*this, [this] { onItemCollected(ItemID()); });
}

} // namespace Tessaro::Game
