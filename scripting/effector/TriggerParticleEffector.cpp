#include "scripting/effector/TriggerParticleEffector.h"

#include "library/engine/EngineTools.h"
#include "platform/SceneObject.h"

#include <cmath>
#include <limits>

namespace Tessaro::Effector {

glm::vec3 TriggerParticleEffector::spawnPointFor(const Platform::Collider& intruder) const {
    const glm::vec3 center = intruder.bounds().center;
    glm::vec3 best = Varnel::Engine::EngineTools::infinityVector3();
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Platform::Collider* own : sceneObject().getComponents<Platform::Collider>()) {
        const Platform::Bounds box = own->bounds();
        const glm::vec3 candidate = glm::clamp(center, box.min(), box.max());
        const glm::vec3 offset = candidate - center;
        const float distance = glm::dot(offset, offset);
        if (distance < bestDistance) { // a later one wins only when strictly nearer
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

void TriggerParticleEffector::startEffect(Platform::Collider& intruder) {
    getOnStart().invoke();
    const glm::vec3 point = spawnPointFor(intruder);
    if (std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z)) {
        spawnCopyAt(point);
        return;
    }
    // Nowhere to spawn (no collider of our own): a copy at infinity would only hold broken
    // transforms, so none is made, but the finish still comes for whatever is chained to it.
    Varnel::Engine::EngineTools::executeAfter(
        *this, [this] { getOnFinish().invoke(); }, getEffectDuration());
}

} // namespace Tessaro::Effector
