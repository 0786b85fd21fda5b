#pragma once

#include <glm/glm.hpp>

namespace Platform {
class Engine;
}

namespace Tessaro::App {

// What the last draw issued.
struct RenderStats {
    int drawCalls = 0;
    int meshes = 0;        // mesh renderers drawn in the camera's pass
    int shadowCasters = 0; // mesh renderers drawn into the shadow map
    int particles = 0;
};

// Draws the loaded scenes of an engine into whatever target is current, sized in pixels.
class SceneRenderer {
public:
    virtual ~SceneRenderer() = default;
    virtual void draw(Platform::Engine& engine, glm::ivec2 targetSize) = 0;
    virtual const RenderStats& stats() const = 0;
    int drawCalls() const { return stats().drawCalls; }
};

} // namespace Tessaro::App
