#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/RigidBody.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>

#include <optional>

namespace Tessaro {
class GroundDetector;
}

namespace Tessaro::Move {

// Makes its object jump: a rigid body by a force for one physics step, a character controller by
// one move at a speed and then a fall under gravity until the ground detector reports ground.
// A direction shorter than 0.00001 jumps nowhere.
class JumpController : public BehaviourBase {
public:
    Platform::Ref<GroundDetector> groundDetector;
    // Found on the own object at creation; either may be missing.
    Platform::Ref<Platform::RigidBody> rigidbody;
    Platform::Ref<Platform::CharacterController> characterController;

    static void describe(Platform::Serialization::TypeBuilder<JumpController>& type);

    // Force = unit direction × acceleration × mass, so the jump does not depend on the mass.
    void jumpByForce(float acceleration, const glm::vec3& direction = {0.0f, 1.0f, 0.0f});
    // Gravity defaults to the physics world's. A new jump replaces a fall still under way.
    void jumpBySpeed(float speed, const glm::vec3& direction = {0.0f, 1.0f, 0.0f},
                     std::optional<glm::vec3> gravity = std::nullopt);
    bool isFalling() const { return fall_.isRunning(); }

protected:
    void onCreate() override;

private:
    Platform::Routine fall(glm::vec3 gravity);
    bool grounded() const;

    Platform::RoutineHandle fall_;
};

} // namespace Tessaro::Move
