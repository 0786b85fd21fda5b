#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Routine.h"
#include "platform/physics/RigidBody.h"
#include "platform/serialization/Describe.h"
#include "player/move/IMoveable.h"

namespace Tessaro::Move {

// Moves the first rigid body of its object (or, failing that, of its children) by its velocity.
class RigidbodyMoveable : public BehaviourBase, public virtual IMoveable {
public:
    bool freezed = false;
    bool modifyKinematic = false;
    glm::vec3 onFreezeVelocity{0.0f};
    Platform::RoutineHandle moveConstantRoutine;

    static void describe(Platform::Serialization::TypeBuilder<RigidbodyMoveable>& type);

    // Looked up on every use.
    Platform::RigidBody& Rigidbody() const;

    glm::vec3 Position() const override { return Rigidbody().position(); }
    void setPosition(const glm::vec3& position) override { Rigidbody().movePosition(position); }
    glm::vec3 Velocity() const override { return Rigidbody().velocity(); }
    bool Freezed() const override { return freezed; }
    // Freezing keeps the velocity aside (and makes the body kinematic unless it started so).
    void setFreezed(bool freeze) override;
    void moveImpulse(const glm::vec3& velocity) override { Rigidbody().setVelocity(velocity); }
    // Blends linearly from the body's velocity now to `velocity`; time spent frozen does not count.
    void moveConstant(const glm::vec3& velocity, float accelerationTime) override;
    void stopMoving() override;

protected:
    void onStart() override;

private:
    Platform::Routine constantVelocity(glm::vec3 velocity, float accelerationTime);
};

} // namespace Tessaro::Move
