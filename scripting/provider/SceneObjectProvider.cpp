/*
 * Registers the provider base as an abstract type; its getter is pure virtual.
 */
#include "scripting/provider/SceneObjectProvider.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Provider {

void SceneObjectProvider::describe(Platform::Serialization::TypeBuilder<SceneObjectProvider>& type) {
    type.abstractType();
}

} // namespace Tessaro::Provider
