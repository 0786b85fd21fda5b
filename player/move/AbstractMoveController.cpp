/*
 * Moves an object whose position is read and written through the subclass, and measures its
 * velocity from where it actually went. Each physics step compares the position with the last one,
 * and the acceleration routine blends from that measured velocity, less the ground's. Timed moves
 * and sequences are handed to Motion with this component as executor, so they share its routines
 * with the acceleration.
 */
#include "player/move/AbstractMoveController.h"

#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/serialization/TypeRegistry.h"
#include "player/GroundDetector.h"
#include "player/move/Motion.h"

#include <algorithm>

namespace Tessaro::Move {

void AbstractMoveController::describe(Platform::Serialization::TypeBuilder<AbstractMoveController>& type) {
    type.abstractType()
        .field("groundDetector", &AbstractMoveController::groundDetector)
        .operation("stop", &AbstractMoveController::stop)
        .operation("decelerate", &AbstractMoveController::decelerate);
}

void AbstractMoveController::onStart() {
    // Without this the first physics step would measure a leap from the origin to the starting
    // position.
    lastPosition = Position();
    velocity = glm::vec3(0.0f);
}

void AbstractMoveController::onPhysicsStep() {
    const glm::vec3 position = Position();
    // A shift of 0.1 within a step of 0.02 s reads as 5 units per second, whatever caused it.
    velocity = (position - lastPosition) / Platform::engine().time().fixedDeltaTime();
    lastPosition = position;
}

glm::vec3 AbstractMoveController::getGroundVelocity() const {
    GroundDetector* detector = groundDetector.get();
    Platform::Collider* ground = detector ? detector->getGround() : nullptr;
    if (!ground) {
        return glm::vec3(0.0f);
    }
    // The collider may sit on a child of the moving platform, so the search climbs through the
    // parents and the nearest move controller counts.
    for (const Platform::SceneObject* at = &ground->sceneObject(); at; at = at->parent()) {
        if (auto* carrier = at->getComponent<AbstractMoveController>()) {
            return carrier->velocity;
        }
    }
    return glm::vec3(0.0f);
}

void AbstractMoveController::accelerate(const glm::vec3& direction, float accelerationTime, float finalSpeed) {
    stopAllRoutines();
    startRoutine(accelerationRoutine(direction, accelerationTime, finalSpeed));
}

void AbstractMoveController::decelerate(float decelerationTime) {
    stopAllRoutines();
    // The velocity only serves as a direction here, and a final speed of 0 cancels it: the blend
    // runs from the current motion down to standstill.
    startRoutine(accelerationRoutine(velocity, decelerationTime, 0.0f));
}

Platform::Routine AbstractMoveController::accelerationRoutine(glm::vec3 direction, float accelerationTime,
                                                              float finalSpeed) {
    direction = Motion::normalizedOrZero(direction);
    float elapsed = 0.0f;
    co_await Platform::Wait::physicsStep();
    // Has no exit of its own, even once the final speed is reached; it runs until the component's
    // routines are stopped.
    for (;;) {
        const float step = Platform::engine().time().fixedDeltaTime();
        const glm::vec3 position = Position();
        // A time of 0 goes straight to the final speed and so never reaches the division.
        if (elapsed < accelerationTime) {
            // For a time of 0.5 s and steps of 0.25 s the weights are 0 and 0.5, after which the
            // constant branch takes over. Each blend starts from the newly measured velocity, not
            // from the one at the beginning.
            const float weight = std::clamp(elapsed / accelerationTime, 0.0f, 1.0f);
            const glm::vec3 blended = glm::mix(getVelocityRelativeToGround(), direction * finalSpeed, weight);
            setPosition(position + blended * step);
            elapsed += step;
        } else {
            // Only the object's own motion: a carrier's comes from the simulation.
            setPosition(position + direction * finalSpeed * step);
        }
        co_await Platform::Wait::physicsStep();
    }
}

void AbstractMoveController::moveTo(const glm::vec3& position, float moveTime, MoveToTypes moveType) {
    Motion::moveTo(
        *this, [this] { return Position(); }, [this](const glm::vec3& p) { setPosition(p); }, position, moveTime,
        moveType == MoveToTypes::LINEAR);
}

void AbstractMoveController::moveTo(const MoveSequence& moves, MoveToTypes moveType) {
    Motion::moveSequence(
        *this, [this] { return Position(); }, [this](const glm::vec3& p) { setPosition(p); }, moves,
        moveType == MoveToTypes::LINEAR);
}

} // namespace Tessaro::Move
