#pragma once

#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <glm/glm.hpp>
#include <string>

namespace TestSupport {

// The collider of a test box.
struct BoxShape {
    glm::vec3 size{1.0f};
    bool trigger = false;
};

// The rigid body of a test box.
struct BoxBody {
    bool gravity = true;
    bool kinematic = false;
};

// A new object `name` centred at `center` with one box collider; static unless it gets a body.
Platform::Collider& box(Platform::Engine& engine, const std::string& name, const glm::vec3& center,
                        const BoxShape& shape = {});

// The same box carrying a rigid body.
Platform::RigidBody& bodyBox(Platform::Engine& engine, const std::string& name, const glm::vec3& center,
                             const BoxShape& shape = {}, const BoxBody& body = {});

} // namespace TestSupport
