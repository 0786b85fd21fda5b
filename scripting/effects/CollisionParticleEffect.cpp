#include "scripting/effects/CollisionParticleEffect.h"

#include "platform/physics/Collider.h"

namespace Tessaro::Effects {

void CollisionParticleEffect::doPlayEffect() {
    // Always copies and ignores a set position: the contact decides where.
    if (const Platform::Collision* collision = provider->getCollision()) {
        for (const Platform::ContactPoint& contact : collision->contacts) {
            playCopyAt(contact.point);
        }
    }
}

} // namespace Tessaro::Effects
