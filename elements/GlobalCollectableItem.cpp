/*
 * Adds one unit of the collected item to the current save's progress under the ID passed in; the
 * type is described as abstract, so subclasses supply the concrete items.
 */
#include "elements/GlobalCollectableItem.h"

#include "platform/serialization/TypeRegistry.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/Saves.h"

namespace Tessaro::Game {

void GlobalCollectableItem::describe(Platform::Serialization::TypeBuilder<GlobalCollectableItem>& type) {
    type.abstractType();
}

void GlobalCollectableItem::onItemCollected(const std::string& itemID) {
    Platform::Saves::current().progress().give(itemID, 1);
}

} // namespace Tessaro::Game
