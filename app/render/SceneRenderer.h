#pragma once

#include <glm/glm.hpp>

namespace Platform {
class Engine;
}

namespace Tessaro::App {

// Draws the loaded scenes of an engine into whatever target is current, sized in pixels.
class SceneRenderer {
public:
    virtual ~SceneRenderer() = default;
    virtual void draw(Platform::Engine& engine, glm::ivec2 targetSize) = 0;
    // Draw calls the last draw issued.
    virtual int drawCalls() const = 0;
};

} // namespace Tessaro::App
