#pragma once

#include <glm/glm.hpp>

namespace Tessaro::App {

// The sky behind a camera's scene, made from its one background colour: a deeper shade at the top
// of the view, the colour itself halfway down, a paler one at the bottom, as a clear day's sky runs
// towards the horizon. Black stays black (the paling goes with the colour's brightness), and a
// strength of 0 gives the flat colour.
struct SkyGradient {
    glm::vec3 bottom{0.0f};
    glm::vec3 middle{0.0f};
    glm::vec3 top{0.0f};

    static SkyGradient of(const glm::vec4& background, float strength);
};

} // namespace Tessaro::App
