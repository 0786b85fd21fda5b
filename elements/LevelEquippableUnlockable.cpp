/*
 * Publishes the key's type to scene data, where each lock picks the key ItemID() names.
 */
#include "elements/LevelEquippableUnlockable.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void LevelEquippableUnlockable::describe(Platform::Serialization::TypeBuilder<LevelEquippableUnlockable>& type) {
    type.field("type", &LevelEquippableUnlockable::type);
}

} // namespace Tessaro::Game
