/*
 * Holds the state of a simulated body between physics steps and enters it in the engine's physics
 * world while it is enabled. Velocity, forces and move requests are only stored here, for the
 * world to read when it steps, while setting the position writes to the transform at once. Vectors
 * that are not finite are logged and dropped, leaving the old state in place.
 */
#include "platform/physics/RigidBody.h"

#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/serialization/TypeRegistry.h"

#include <cmath>

namespace Platform {

void RigidBody::describe(Serialization::TypeBuilder<RigidBody>& type) {
    type.property("mass", &RigidBody::mass, &RigidBody::setMass)
        .property("velocity", &RigidBody::velocity, &RigidBody::setVelocity)
        .property("isKinematic", &RigidBody::isKinematic, &RigidBody::setKinematic)
        .property("useGravity", &RigidBody::useGravity, &RigidBody::setUseGravity)
        .property("constraints", &RigidBody::constraints, &RigidBody::setConstraints)
        .operation("setKinematic", &RigidBody::setKinematic)
        .operation("setUseGravity", &RigidBody::setUseGravity);
}

namespace {
bool isFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

// The serial is drawn once at construction, so disabling and enabling a body does not change its
// place in the order.
RigidBody::RigidBody() : serial_(PhysicsWorld::nextSerial()) {}

RigidBody::~RigidBody() {
    // The world holds a raw pointer to the body, so one still registered must leave before its
    // memory goes.
    if (inWorld_) {
        if (PhysicsWorld* world = PhysicsWorld::find()) {
            world->removeBody(*this);
        }
    }
}

void RigidBody::setMass(float mass) {
    // Written as a negated comparison so that NaN fails too; the second test catches infinity.
    if (!(mass > 0) || !std::isfinite(mass)) {
        throw ArgumentException(sceneObject().name() + ": mass must be positive and finite");
    }
    mass_ = mass;
}

void RigidBody::setVelocity(const glm::vec3& velocity) {
    if (!isFinite(velocity)) {
        Log::error("{}: ignored a velocity that is not finite", sceneObject().name());
        return;
    }
    velocity_ = velocity;
}

glm::vec3 RigidBody::position() const {
    return transform().position();
}

void RigidBody::setPosition(const glm::vec3& position) {
    if (!isFinite(position)) {
        Log::error("{}: ignored a position that is not finite", sceneObject().name());
        return;
    }
    transform().setPosition(position);
}

void RigidBody::movePosition(const glm::vec3& position) {
    if (!isFinite(position)) {
        Log::error("{}: ignored a move to a position that is not finite", sceneObject().name());
        return;
    }
    // Replaces a request still pending, so the last call before a step wins.
    moveRequest_ = position;
}

void RigidBody::addForce(const glm::vec3& force) {
    if (!isFinite(force)) {
        Log::error("{}: ignored a force that is not finite", sceneObject().name());
        return;
    }
    force_ += force;
}

void RigidBody::onEnabled() {
    if (PhysicsWorld* world = PhysicsWorld::find()) {
        world->addBody(*this);
    }
}

void RigidBody::onDisabled() {
    if (!inWorld_) {
        return;
    }
    if (PhysicsWorld* world = PhysicsWorld::find()) {
        world->removeBody(*this);
    }
    // Cleared even when no world is found, so the destructor does not try to remove the body
    // again.
    inWorld_ = false;
}

} // namespace Platform
