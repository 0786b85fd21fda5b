/*
 * Describes the child option and the colliders to leave alone; the inherited presence state is
 * described in Enabler.
 */
#include "scripting/presence/PhysicalPresenceEnabler.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro {

void PhysicalPresenceEnabler::describe(Platform::Serialization::TypeBuilder<PhysicalPresenceEnabler>& type) {
    type.field("includeChildren", &PhysicalPresenceEnabler::includeChildren)
        .field("colliderExclusions", &PhysicalPresenceEnabler::colliderExclusions);
}

} // namespace Tessaro
