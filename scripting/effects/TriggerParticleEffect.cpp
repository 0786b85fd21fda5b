/*
 * Places a copy through the inherited playCopyAt, whatever the instantiate flag says. The point
 * comes from the collider's bounds, not from setEffectPosition.
 */
#include "scripting/effects/TriggerParticleEffect.h"

#include "platform/physics/Collider.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Effects {

void TriggerParticleEffect::describe(Platform::Serialization::TypeBuilder<TriggerParticleEffect>& type) {
    type.field("provider", &TriggerParticleEffect::provider);
}

void TriggerParticleEffect::doPlayEffect() {
    // Without a collider there is no place to play at, so nothing happens.
    if (Platform::Collider* collider = provider->getCollider()) {
        playCopyAt(collider->bounds().center);
    }
}

} // namespace Tessaro::Effects
