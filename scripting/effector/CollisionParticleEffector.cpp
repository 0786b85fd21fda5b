#include "scripting/effector/CollisionParticleEffector.h"

namespace Tessaro::Effector {

void CollisionParticleEffector::startEffect(const Platform::Collision& collision) {
    getOnStart().invoke();
    // Copied: a listener of onStart may replace the stored contact record this refers to.
    const std::vector<Platform::ContactPoint> contacts = collision.contacts;
    for (const Platform::ContactPoint& contact : contacts) {
        spawnCopyAt(contact.point);
    }
}

} // namespace Tessaro::Effector
