/*
 * Holds each target's position within the boxes of the area's colliders. Every frame the colliders
 * are gathered once, a target outside all of their boxes is clamped to the nearest one, and the
 * event is raised once for each target moved. Without targets or colliders the frame does nothing.
 */
#include "player/AreaRestrictor.h"

#include "platform/serialization/TypeRegistry.h"

#include <algorithm>

namespace Tessaro {

void AreaRestrictor::describe(Platform::Serialization::TypeBuilder<AreaRestrictor>& type) {
    type.field("onAreaRestriction", &AreaRestrictor::onAreaRestriction)
        .field("area", &AreaRestrictor::area)
        .field("targets", &AreaRestrictor::targets);
}

namespace {

// Clamps each coordinate on its own: for a box from 0 to 2 on every axis, (3, 1, -1) becomes (2,
// 1, 0). A position already inside comes back unchanged.
glm::vec3 closestPoint(const Platform::Bounds& box, const glm::vec3& position) {
    return glm::clamp(position, box.min(), box.max());
}

bool insideAny(const std::vector<Platform::Collider*>& colliders, const glm::vec3& position) {
    return std::any_of(colliders.begin(), colliders.end(),
                       [&](const Platform::Collider* collider) { return collider->bounds().contains(position); });
}

} // namespace

std::vector<Platform::Collider*> AreaRestrictor::getArea() const {
    const Platform::SceneObject* object = area.get();
    return object ? object->getComponents<Platform::Collider>() : std::vector<Platform::Collider*>{};
}

bool AreaRestrictor::isInside(const glm::vec3& position) const {
    return insideAny(getArea(), position);
}

// Needs at least one collider, because the first box seeds the search; onFrame returns before
// calling it with none.
Platform::Bounds AreaRestrictor::nearest(const std::vector<Platform::Collider*>& colliders, const glm::vec3& position) {
    Platform::Bounds best = colliders.front()->bounds();
    float bestDistance = glm::length(position - closestPoint(best, position));
    for (const Platform::Collider* collider : colliders) {
        const Platform::Bounds box = collider->bounds();
        const float distance = glm::length(position - closestPoint(box, position));
        if (distance < bestDistance) {
            best = box;
            bestDistance = distance;
        }
    }
    return best;
}

void AreaRestrictor::onFrame() {
    if (targets.empty()) {
        return;
    }
    const std::vector<Platform::Collider*> colliders = getArea();
    if (colliders.empty()) {
        return;
    }
    for (const auto& target : targets) {
        Platform::Transform* transform = target.get();
        // A target destroyed since the scene was set up is passed over.
        if (!transform || insideAny(colliders, transform->position())) {
            continue;
        }
        // Only the transform's position is brought back, so a target with some size can still
        // reach past the face.
        transform->setPosition(closestPoint(nearest(colliders, transform->position()), transform->position()));
        getOnAreaRestriction().invoke();
    }
}

} // namespace Tessaro
