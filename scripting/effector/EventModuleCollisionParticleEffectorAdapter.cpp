#include "scripting/effector/EventModuleCollisionParticleEffectorAdapter.h"

namespace Tessaro::Effector {

void EventModuleCollisionParticleEffectorAdapter::onCreate() {
    eventListener_ = eventModule->getEvent().addListener(*this, [this] { startEffect(); });
}

void EventModuleCollisionParticleEffectorAdapter::startEffect() {
    if (const Platform::Collision* collision = collisionEventModule->getCollision()) {
        collisionParticleEffector->startEffect(*collision);
    }
}

} // namespace Tessaro::Effector
