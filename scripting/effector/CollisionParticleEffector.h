#pragma once

#include "platform/physics/Collider.h"
#include "scripting/effector/ParticleEffector.h"

namespace Tessaro::Effector {

// Spawns a copy of its particle system at every contact point of a contact.
class CollisionParticleEffector : public ParticleEffector {
public:
    using AbstractEffector::startEffect;
    // onStart once, onFinish once per contact point.
    void startEffect(const Platform::Collision& collision);
};

} // namespace Tessaro::Effector
