/*
 * Describes both module references and the two flags that choose between them. Scene data may set
 * both flags, and then the trigger module is used.
 */
#include "scripting/provider/EventColliderProvider.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Provider {

void EventColliderProvider::describe(Platform::Serialization::TypeBuilder<EventColliderProvider>& type) {
    type.field("triggerEventModule", &EventColliderProvider::triggerEventModule)
        .field("collisionEventModule", &EventColliderProvider::collisionEventModule)
        .field("trigger", &EventColliderProvider::trigger)
        .field("collision", &EventColliderProvider::collision);
}

} // namespace Tessaro::Provider
