#include "scripting/effects/CollisionParticleEffect.h"

#include "platform/physics/Collider.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Effects {

void CollisionParticleEffect::describe(Platform::Serialization::TypeBuilder<CollisionParticleEffect>& type) {
    type.field("provider", &CollisionParticleEffect::provider);
}

void CollisionParticleEffect::doPlayEffect() {
    // Always copies and ignores a set position: the contact decides where.
    if (const Platform::Collision* collision = provider->getCollision()) {
        for (const Platform::ContactPoint& contact : collision->contacts) {
            playCopyAt(contact.point);
        }
    }
}

} // namespace Tessaro::Effects
