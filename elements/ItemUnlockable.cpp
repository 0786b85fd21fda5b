#include "elements/ItemUnlockable.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void ItemUnlockable::describe(Platform::Serialization::TypeBuilder<ItemUnlockable>& type) {
    type.abstractType();
}

} // namespace Tessaro::Game
