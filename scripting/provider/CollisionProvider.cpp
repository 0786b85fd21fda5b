/*
 * Registers the contact record provider as an abstract type without fields of its own.
 */
#include "scripting/provider/CollisionProvider.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Provider {

void CollisionProvider::describe(Platform::Serialization::TypeBuilder<CollisionProvider>& type) {
    type.abstractType();
}

} // namespace Tessaro::Provider
