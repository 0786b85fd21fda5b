#pragma once

#include "platform/Component.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>

namespace Platform {

// Per-axis freezes of a rigid body's position and rotation; the set is replaced as a whole.
enum class RigidBodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool hasConstraint(RigidBodyConstraints set, RigidBodyConstraints flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) == static_cast<std::uint32_t>(flag);
}

// A body the physics moves: velocity, mass, gravity, a kinematic flag, freezes, forces for the
// next step and move requests that take it to a position during the next step. Its colliders are
// the ones on its object and on children that have no nearer body. While active and enabled it
// takes part in the physics world of the current engine, if there is one.
class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    static void describe(Serialization::TypeBuilder<RigidBody>& type);

    float mass() const { return mass_; }
    void setMass(float mass);
    glm::vec3 velocity() const { return velocity_; }
    void setVelocity(const glm::vec3& velocity);
    // Kinematic bodies move only by their requests, ignore forces and gravity, and carry and push
    // the dynamic bodies they meet.
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic) { isKinematic_ = kinematic; }
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool gravity) { useGravity_ = gravity; }
    // On a frozen position axis a dynamic body's own motion (velocity, requests) is dropped and its
    // velocity stays zero; a platform carrying it or a pusher still moves it there, so a player
    // locked to one axis while it rests is not left behind by a moving platform. Rotation freezes
    // always hold, since the physics never turns a body.
    RigidBodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidBodyConstraints constraints) { constraints_ = constraints; }

    glm::vec3 position() const;
    // Teleports: no sweep, no contacts on the way.
    void setPosition(const glm::vec3& position);
    // Goes to the position during the next physics step, swept so that it cannot tunnel.
    void movePosition(const glm::vec3& position);
    const std::optional<glm::vec3>& moveRequest() const { return moveRequest_; }
    void clearMoveRequest() { moveRequest_.reset(); }
    // Added up until the next step turns them into velocity (force / mass × step).
    void addForce(const glm::vec3& force);
    glm::vec3 pendingForce() const { return force_; }
    void clearForces() { force_ = glm::vec3(0.0f); }

    // Creation order among colliders and bodies; the physics orders everything by it.
    std::uint64_t physicsSerial() const { return serial_; }

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    friend class PhysicsWorld;
    friend class ColliderIndex;

    float mass_ = 1.0f;
    glm::vec3 velocity_{0.0f};
    bool isKinematic_ = false;
    bool useGravity_ = true;
    RigidBodyConstraints constraints_ = RigidBodyConstraints::None;
    std::optional<glm::vec3> moveRequest_;
    glm::vec3 force_{0.0f};
    std::uint64_t serial_;
    bool inWorld_ = false;
};

} // namespace Platform
