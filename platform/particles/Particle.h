#pragma once

#include <glm/glm.hpp>

namespace Platform {

// One emitted particle, drawn as a coloured cube of edge `size` at `position` (world space).
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 1.0f;
    float age = 0.0f;      // seconds since emission
    float lifetime = 1.0f; // seconds it lives in all
};

} // namespace Platform
