#include "platform/physics/Collider.h"

#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/serialization/TypeRegistry.h"

#include <fmt/format.h>

#include <cmath>

namespace Platform {

void Collider::describe(Serialization::TypeBuilder<Collider>& type) {
    type.property("center", &Collider::center, &Collider::setCenter)
        .property("size", &Collider::size, &Collider::setSize)
        .property("isTrigger", &Collider::isTrigger, &Collider::setTrigger);
}

Collider::Collider() : serial_(PhysicsWorld::nextSerial()) {}

Collider::~Collider() {
    // Normally gone already (disabled before its end); an object deleted without its hooks must not
    // leave the world holding a dangling collider.
    if (entry_ != 0) {
        if (PhysicsWorld* world = PhysicsWorld::find()) {
            world->forgetCollider(*this);
        }
    }
}

void Collider::setCenter(const glm::vec3& center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        Log::error("{}: ignored a collider centre that is not finite", sceneObject().name());
        return;
    }
    center_ = center;
    shapeChanged();
}

void Collider::setSize(const glm::vec3& size) {
    int zeros = 0;
    bool valid = true;
    for (int axis = 0; axis < 3; ++axis) {
        valid = valid && std::isfinite(size[axis]) && size[axis] >= 0;
        zeros += size[axis] == 0 ? 1 : 0;
    }
    if (!valid || zeros > 1) {
        // Thrown rather than logged, so that a scene file with such a size fails to load with the
        // file and the field named; inside a hook the engine logs it with the object's name.
        throw ArgumentException(fmt::format("{}: collider size ({}, {}, {}) refused: each side must be finite and "
                                            "positive (one may be zero)",
                                            sceneObject().name(), size.x, size.y, size.z));
    }
    size_ = size;
    shapeChanged();
}

void Collider::setTrigger(bool trigger) {
    if (isTrigger_ != trigger) {
        isTrigger_ = trigger;
        shapeChanged();
    }
}

void Collider::shapeChanged() {
    ++shapeVersion_;
    if (entry_ != 0) {
        if (PhysicsWorld* world = PhysicsWorld::find()) {
            world->colliderChanged(*this);
        }
    }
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

void Collider::onEnabled() {
    if (PhysicsWorld* world = PhysicsWorld::find()) {
        world->addCollider(*this);
    }
}

void Collider::onDisabled() {
    if (entry_ == 0) {
        return;
    }
    if (PhysicsWorld* world = PhysicsWorld::find()) {
        world->removeCollider(*this);
    }
    entry_ = 0;
}

} // namespace Platform
