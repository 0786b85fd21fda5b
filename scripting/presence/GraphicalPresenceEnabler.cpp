/*
 * Describes the child option and the excluded mesh renderers; the presence state itself is
 * described by the base class Enabler.
 */
#include "scripting/presence/GraphicalPresenceEnabler.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro {

void GraphicalPresenceEnabler::describe(Platform::Serialization::TypeBuilder<GraphicalPresenceEnabler>& type) {
    type.field("includeChildren", &GraphicalPresenceEnabler::includeChildren)
        .field("meshRendererExclusions", &GraphicalPresenceEnabler::meshRendererExclusions);
}

} // namespace Tessaro
