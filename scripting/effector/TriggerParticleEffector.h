#pragma once

#include "platform/physics/Collider.h"
#include "scripting/effector/ParticleEffector.h"

namespace Tessaro::Effector {

// Spawns a copy of its particle system on its own colliders, at the point nearest to an intruder.
class TriggerParticleEffector : public ParticleEffector {
public:
    using AbstractEffector::startEffect;
    // onStart, one copy at the spawn point, onFinish after the effect duration.
    void startEffect(Platform::Collider& intruder);
    // The point of this object's colliders nearest to the centre of the intruder's box; the
    // infinite point when the object has no collider.
    glm::vec3 spawnPointFor(const Platform::Collider& intruder) const;
};

} // namespace Tessaro::Effector
