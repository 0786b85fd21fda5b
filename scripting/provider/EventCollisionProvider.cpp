/*
 * Describes the one reference this provider needs, the collision module whose contact record it
 * hands on.
 */
#include "scripting/provider/EventCollisionProvider.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Provider {

void EventCollisionProvider::describe(Platform::Serialization::TypeBuilder<EventCollisionProvider>& type) {
    type.field("eventModule", &EventCollisionProvider::eventModule);
}

} // namespace Tessaro::Provider
