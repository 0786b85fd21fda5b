/*
 * Publishes the key's type to scene data; ItemID() derives the item from it.
 */
#include "elements/LevelEquippable.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void LevelEquippable::describe(Platform::Serialization::TypeBuilder<LevelEquippable>& type) {
    type.field("type", &LevelEquippable::type);
}

} // namespace Tessaro::Game
