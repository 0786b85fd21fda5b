#pragma once

#include <glm/glm.hpp>

namespace Platform {

class Collider;
class RigidBody;

// The first thing a ray cast or box sweep met; an empty hit (no collider) when it met nothing.
struct RaycastHit {
    glm::vec3 point{0.0f};  // on the face that was hit
    glm::vec3 normal{0.0f}; // of that face, pointing back towards the caster
    float distance = 0.0f;  // along the unit direction, from the origin or the box's start
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr; // the body the collider belongs to, if any

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace Platform
