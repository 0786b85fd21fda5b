/*
 * Marks the collider provider as abstract for the serializer and describes no fields.
 */
#include "scripting/provider/ColliderProvider.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Provider {

void ColliderProvider::describe(Platform::Serialization::TypeBuilder<ColliderProvider>& type) {
    type.abstractType();
}

} // namespace Tessaro::Provider
