#include "elements/CollectableItem.h"

#include "flow/GameController.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void CollectableItem::describe(Platform::Serialization::TypeBuilder<CollectableItem>& type) {
    type.abstractType();
}

void CollectableItem::onStart() {
    LevelElementAdapter<Collectable>::onStart();
    collectedListener_ = Adapted().OnCollected().addListener(*this, [this] {
        // Items of a level that is over, or never started, must not reach the store.
        if (GameController::getInstance().levelIsUnderWay()) {
            onItemCollected(ItemID());
        }
    });
}

} // namespace Tessaro::Game
