/*
 * Exposes destroy() to the serializer as a named operation; no fields are described.
 */
#include "scripting/presence/Destroyable.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro {

void Destroyable::describe(Platform::Serialization::TypeBuilder<Destroyable>& type) {
    type.operation("destroy", &Destroyable::destroy);
}

} // namespace Tessaro
