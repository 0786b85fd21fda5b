#pragma once

#include "platform/Ref.h"
#include "platform/physics/RigidBody.h"
#include "platform/serialization/Describe.h"
#include "player/move/AbstractMoveController.h"

namespace Tessaro::Move {

// Moves a rigid body by asking the physics to take it to each new position during the next step.
class RigidbodyMoveController : public AbstractMoveController {
public:
    Platform::Ref<Platform::RigidBody> rigidbody;

    static void describe(Platform::Serialization::TypeBuilder<RigidbodyMoveController>& type);

    Platform::RigidBody* Rigidbody() const { return rigidbody.get(); }
    glm::vec3 Position() const override { return rigidbody->position(); }
    void setPosition(const glm::vec3& position) override { rigidbody->movePosition(position); }
};

} // namespace Tessaro::Move
