/*
 * Registers the direction as a field, which is how scene data can set it.
 */
#include "player/motion/Directioned.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Move {

void Directioned::describe(Platform::Serialization::TypeBuilder<Directioned>& type) {
    type.field("direction", &Directioned::direction);
}

} // namespace Tessaro::Move
