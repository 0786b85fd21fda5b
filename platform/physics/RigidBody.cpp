#include "platform/physics/RigidBody.h"

#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

#include <cmath>

namespace Platform {

void RigidBody::setMass(float mass) {
    if (!(mass > 0) || !std::isfinite(mass)) {
        throw ArgumentException(sceneObject().name() + ": mass must be positive and finite");
    }
    mass_ = mass;
}

void RigidBody::setVelocity(const glm::vec3& velocity) {
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z)) {
        Log::error("{}: ignored a velocity that is not finite", sceneObject().name());
        return;
    }
    velocity_ = velocity;
}

glm::vec3 RigidBody::position() const {
    return transform().position();
}

void RigidBody::setPosition(const glm::vec3& position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
        Log::error("{}: ignored a position that is not finite", sceneObject().name());
        return;
    }
    transform().setPosition(position);
}

} // namespace Platform
