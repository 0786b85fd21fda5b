/*
 * Serializes the type that selects the required item; ItemID() derives the ID from it.
 */
#include "elements/LevelCollectableUnlockable.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void LevelCollectableUnlockable::describe(Platform::Serialization::TypeBuilder<LevelCollectableUnlockable>& type) {
    type.field("type", &LevelCollectableUnlockable::type);
}

} // namespace Tessaro::Game
