/*
 * Serializes only the type; the item ID is worked out from it on each request.
 */
#include "elements/LevelCollectableItem.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void LevelCollectableItem::describe(Platform::Serialization::TypeBuilder<LevelCollectableItem>& type) {
    type.field("type", &LevelCollectableItem::type);
}

} // namespace Tessaro::Game
