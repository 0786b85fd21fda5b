/*
 * Describes the event as a serialized field; raising it is left to doPlayEffect in the header.
 */
#include "scripting/effects/EventBasedEffect.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Effects {

void EventBasedEffect::describe(Platform::Serialization::TypeBuilder<EventBasedEffect>& type) {
    type.field("effectTriggeringEvent", &EventBasedEffect::effectTriggeringEvent);
}

} // namespace Tessaro::Effects
