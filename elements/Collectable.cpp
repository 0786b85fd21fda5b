/*
 * Registers the piece as an abstract type; writing the collected property only sets the flag,
 * while the collect operation also invokes onCollected.
 */
#include "elements/Collectable.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void Collectable::describe(Platform::Serialization::TypeBuilder<Collectable>& type) {
    type.abstractType()
        .field("onCollected", &Collectable::onCollected)
        .property("collected", &Collectable::Collected, &Collectable::setCollected)
        .operation("collect", &Collectable::collect);
}

} // namespace Tessaro::Game
