#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/serialization/Describe.h"
#include "player/move/MoveExtension.h"

#include <glm/glm.hpp>

namespace Tessaro {
class GroundDetector;
}

namespace Tessaro::Move {

// Owns a position and measures its velocity once per physics step (before the simulation); moves
// by acceleration to a constant velocity, by a timed move to a position, or by a move sequence.
class AbstractMoveController : public BehaviourBase {
public:
    enum class MoveToTypes { EASE_IN_OUT = 0, LINEAR = 1 };

    Platform::Ref<GroundDetector> groundDetector;
    glm::vec3 lastPosition{0.0f};
    glm::vec3 velocity{0.0f};

    static void describe(Platform::Serialization::TypeBuilder<AbstractMoveController>& type);

    virtual glm::vec3 Position() const = 0;
    virtual void setPosition(const glm::vec3& position) = 0;
    glm::vec3 Velocity() const { return velocity; }

    // Stops every motion of this controller, then accelerates towards direction × finalSpeed over
    // accelerationTime and keeps that speed until stopped.
    void accelerate(const glm::vec3& direction, float accelerationTime, float finalSpeed);
    void decelerate(float decelerationTime);
    // These two run beside whatever else runs.
    void moveTo(const glm::vec3& position, float moveTime, MoveToTypes moveType);
    void moveTo(const MoveSequence& moves, MoveToTypes moveType);
    // Stops every motion; velocity and position stay as they are.
    void stop() { stopAllRoutines(); }

    glm::vec3 getVelocityRelativeToGround() const { return velocity - getGroundVelocity(); }
    // The measured velocity of the move controller carrying the ground, or zero.
    glm::vec3 getGroundVelocity() const;

protected:
    void onStart() override;
    void onPhysicsStep() override;

private:
    Platform::Routine accelerationRoutine(glm::vec3 direction, float accelerationTime, float finalSpeed);
};

} // namespace Tessaro::Move
