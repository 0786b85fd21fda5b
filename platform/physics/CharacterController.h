#pragma once

#include "platform/physics/Collider.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace Platform {

// Which sides a character controller's last move was stopped on.
enum class CollisionFlags : std::uint32_t {
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool hasFlag(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

// A box (the collider's own centre and size) that code moves with collision: each axis of a move
// stops flush at the first solid box in the way and the others go on, so the box slides along
// walls and floors. It blocks bodies like any solid collider, and reports contacts and triggers
// like a body; kinematic bodies neither carry nor push it. Its own object's colliders (and its
// children's) never stop it.
class CharacterController : public Collider {
public:
    // Moves by the displacement now (not at the next step); returns where it was stopped.
    CollisionFlags move(const glm::vec3& displacement);

    // Standing on something after the last move (or stopped below during it).
    bool isGrounded() const { return grounded_; }
    // The last move's travelled distance over the frame time, or the step time during a step.
    glm::vec3 velocity() const { return velocity_; }
    CollisionFlags collisionFlags() const { return flags_; }

private:
    friend class PhysicsWorld;

    bool grounded_ = false;
    glm::vec3 velocity_{0.0f};
    CollisionFlags flags_ = CollisionFlags::None;
};

} // namespace Platform
