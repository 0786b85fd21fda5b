/*
 * Drives a rigid body by setting its velocity, either held by a routine that writes it on every
 * physics step or put aside while the body is frozen. The routine and setFreezed share the freezed
 * flag: the routine keeps running during a freeze but writes nothing, and carries on with its
 * blend afterwards.
 */
#include "player/move/RigidbodyMoveable.h"

#include "library/engine/ComponentExtension.h"
#include "platform/Engine.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Move {

void RigidbodyMoveable::describe(Platform::Serialization::TypeBuilder<RigidbodyMoveable>& type) {
    type.operation("stopMoving", &RigidbodyMoveable::stopMoving);
}

// Callers get a reference and need no null check, because a missing body throws instead. The
// object's own body wins over one found in its children.
Platform::RigidBody& RigidbodyMoveable::Rigidbody() const {
    Platform::RigidBody* body = sceneObject().getComponent<Platform::RigidBody>();
    if (!body) {
        body = sceneObject().getComponentInChildren<Platform::RigidBody>(true);
    }
    if (!body) {
        throw Platform::MissingComponentException(
            sceneObject().name() + ": Component RigidBody is required by RigidbodyMoveable but is missing");
    }
    return *body;
}

void RigidbodyMoveable::onStart() {
    Varnel::Engine::ComponentExtension::validateComponentRequired<Platform::RigidBody>(*this, true);
    // Remembers whether freezing may touch the kinematic flag. Until this has run the flag is
    // false, so a freeze changes the velocity alone.
    modifyKinematic = !Rigidbody().isKinematic();
}

void RigidbodyMoveable::setFreezed(bool freeze) {
    Platform::RigidBody& body = Rigidbody();
    if (freeze) {
        if (modifyKinematic) {
            body.setKinematic(true);
        }
        freezed = true;
        onFreezeVelocity = body.velocity();
        body.setVelocity(glm::vec3(0.0f));
    } else {
        // The body leaves the kinematic state first and only then gets its kept velocity back.
        if (modifyKinematic) {
            body.setKinematic(false);
        }
        freezed = false;
        body.setVelocity(onFreezeVelocity);
    }
}

void RigidbodyMoveable::moveConstant(const glm::vec3& velocity, float accelerationTime) {
    // A routine already running is not stopped; only the remembered handle changes.
    moveConstantRoutine = startRoutine(constantVelocity(velocity, accelerationTime));
}

// Runs until stopped: once the blend is over it keeps writing the target velocity on each physics
// step. From 0 to 10 over 1 second with steps of 0.25 it sets 0, 2.5, 5, 7.5 and then 10.
Platform::Routine RigidbodyMoveable::constantVelocity(glm::vec3 velocity, float accelerationTime) {
    float elapsed = 0.0f;
    const glm::vec3 start = Rigidbody().velocity();
    for (;;) {
        if (!freezed) {
            // An acceleration time of 0 fails this test at once, so the division below never sees
            // a zero.
            if (elapsed < accelerationTime) {
                Rigidbody().setVelocity(glm::mix(start, velocity, elapsed / accelerationTime));
                elapsed += Platform::engine().time().fixedDeltaTime();
            } else {
                Rigidbody().setVelocity(velocity);
            }
        }
        co_await Platform::Wait::physicsStep();
    }
}

void RigidbodyMoveable::stopMoving() {
    moveConstantRoutine.stop();
    moveConstantRoutine = {};
    // Clearing the kept velocity means that a later unfreeze does not bring the old motion back.
    onFreezeVelocity = glm::vec3(0.0f);
    Rigidbody().setVelocity(glm::vec3(0.0f));
}

} // namespace Tessaro::Move
