/*
 * Keeps a target position that moveTo and moveDelta set, and closes part of the distance to it
 * each frame.
 */
#include "player/camera/SmoothMoveable.h"

#include "platform/Engine.h"
#include "platform/serialization/TypeRegistry.h"
#include "player/camera/SmoothFollow.h"

namespace Tessaro::Camera {

void SmoothMoveable::describe(Platform::Serialization::TypeBuilder<SmoothMoveable>& type) {
    type.field("x", &SmoothMoveable::x)
        .field("y", &SmoothMoveable::y)
        .field("z", &SmoothMoveable::z)
        .field("damping", &SmoothMoveable::damping)
        .field("targetPosition", &SmoothMoveable::targetPosition)
        .operation("moveTo", &SmoothMoveable::moveTo)
        .operation("moveDelta", &SmoothMoveable::moveDelta);
}

void SmoothMoveable::moveDelta(glm::vec3 delta) {
    const glm::vec3 masked(x ? delta.x : 0.0f, y ? delta.y : 0.0f, z ? delta.z : 0.0f);
    // The delta counts from where the object is now, not from the pending target: at x 4 gliding
    // to 10, a delta of 1 makes the target 5.
    targetPosition = transform().position() + masked;
}

void SmoothMoveable::moveTo(glm::vec3 target) {
    const glm::vec3 current = transform().position();
    // A locked axis gets its current coordinate as target, so the blend has no distance to close
    // there.
    targetPosition = glm::vec3(x ? target.x : current.x, y ? target.y : current.y, z ? target.z : current.z);
}

void SmoothMoveable::onFrame() {
    const float weight = SmoothFollow::blendWeight(Platform::engine().time().deltaTime(), damping);
    transform().setPosition(glm::mix(transform().position(), targetPosition, weight));
}

} // namespace Tessaro::Camera
