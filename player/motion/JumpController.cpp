/*
 * Makes an object jump in one of two ways, depending on the component it carries. A rigid body
 * gets a single force and is left to the physics. A character controller is moved once and then
 * driven by the fall routine, frame by frame, until it is grounded.
 */
#include "player/motion/JumpController.h"

#include "platform/Engine.h"
#include "platform/Errors.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/serialization/TypeRegistry.h"
#include "player/GroundDetector.h"
#include "player/move/Motion.h"

namespace Tessaro::Move {

// The lambdas leave out direction and gravity, since a member function pointer would not carry the
// default arguments. A jump started as an operation thus goes straight up under the default
// gravity.
void JumpController::describe(Platform::Serialization::TypeBuilder<JumpController>& type) {
    type.field("groundDetector", &JumpController::groundDetector)
        .operation(
            "jumpByForce", +[](JumpController& jump, float acceleration) { jump.jumpByForce(acceleration); })
        .operation(
            "jumpBySpeed", +[](JumpController& jump, float speed) { jump.jumpBySpeed(speed); });
}

// A component that is not there leaves its reference null, and the jump that needs it then throws.
void JumpController::onCreate() {
    rigidbody = sceneObject().getComponent<Platform::RigidBody>();
    characterController = sceneObject().getComponent<Platform::CharacterController>();
}

void JumpController::jumpByForce(float acceleration, const glm::vec3& direction) {
    Platform::RigidBody* body = rigidbody.get();
    if (!body) {
        throw Platform::MissingComponentException("Can't jump by force since there is no Rigibody attached to " +
                                                  sceneObject().toString());
    }
    // A mass of 2 and an acceleration of 300 give a force of 600; a mass of 4 gives 1200 and the
    // same acceleration.
    body->addForce(Motion::normalizedOrZero(direction) * acceleration * body->mass());
}

void JumpController::jumpBySpeed(float speed, const glm::vec3& direction, std::optional<glm::vec3> gravity) {
    Platform::CharacterController* controller = characterController.get();
    if (!controller) {
        throw Platform::MissingComponentException(
            "Can't jump by speed since there is no Character Controller attached to " + sceneObject().toString());
    }
    if (!gravity) {
        const Platform::PhysicsWorld* world = Platform::PhysicsWorld::find();
        gravity = world ? world->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
    }
    // This move has to come before the fall, which takes its starting speed from the controller's
    // velocity and ends as soon as it finds ground. At speed 5 and a frame of 0.02 s it lifts by
    // 0.1.
    controller->move(Motion::normalizedOrZero(direction) * speed * Platform::engine().time().deltaTime());
    fall_.stop();
    fall_ = startRoutine(fall(*gravity));
}

// A detector that is set decides alone; the controller is not asked as well.
bool JumpController::grounded() const {
    if (const GroundDetector* detector = groundDetector.get()) {
        return detector->isGrounded();
    }
    // Without a detector the controller's own report is all there is.
    const Platform::CharacterController* controller = characterController.get();
    return controller && controller->isGrounded();
}

Platform::Routine JumpController::fall(glm::vec3 gravity) {
    for (;;) {
        // Looked up again every frame, as the controller may be gone after a wait.
        Platform::CharacterController* controller = characterController.get();
        if (!controller || grounded()) {
            co_return;
        }
        const float dt = Platform::engine().time().deltaTime();
        // Gravity changes the velocity before the step is taken: rising at 5 with gravity -9.81
        // and a frame of 0.02 s gives about 4.8, a move of about 0.096.
        controller->move((controller->velocity() + gravity * dt) * dt);
        co_await Platform::Wait::endOfFrame();
    }
}

} // namespace Tessaro::Move
