#include "platform/physics/Collider.h"

#include "platform/Errors.h"
#include "platform/SceneObject.h"
#include "platform/physics/RigidBody.h"

#include <cmath>

namespace Platform {

void Collider::setSize(const glm::vec3& size) {
    // A zero extent is a flat box (the global input plane); negative or not finite is a fault.
    if (!(size.x >= 0 && size.y >= 0 && size.z >= 0) || !std::isfinite(size.x + size.y + size.z) ||
        size == glm::vec3(0.0f)) {
        throw ArgumentException(sceneObject().name() +
                                ": collider size must be zero or positive, finite and not all zero");
    }
    size_ = size;
}

Bounds Collider::bounds() const {
    const glm::mat4& world = transform().localToWorldMatrix();
    const glm::vec3 centre = glm::vec3(world * glm::vec4(center_, 1.0f));
    // Half-size of the transformed box: the absolute linear part applied to the local half-size.
    const glm::vec3 half = size_ * 0.5f;
    glm::vec3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        extents += glm::abs(glm::vec3(world[axis])) * half[axis];
    }
    return {centre, extents};
}

RigidBody* Collider::attachedRigidBody() const {
    return sceneObject().getComponentInParent<RigidBody>();
}

} // namespace Platform
