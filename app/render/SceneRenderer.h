#pragma once

#include <glm/glm.hpp>

namespace Platform {
class Camera;
class Engine;
} // namespace Platform

namespace Tessaro::App {

// What the last draw issued.
struct RenderStats {
    int drawCalls = 0;
    int meshes = 0;        // mesh renderers drawn in the camera's pass
    int shadowCasters = 0; // mesh renderers drawn into the shadow map
    int particles = 0;
    int groundShadows = 0; // discs drawn under the objects that have one
};

// Draws the loaded scenes of an engine into whatever target is current, sized in pixels.
class SceneRenderer {
public:
    virtual ~SceneRenderer() = default;
    virtual void draw(Platform::Engine& engine, glm::ivec2 targetSize) = 0;
    virtual const RenderStats& stats() const = 0;
    int drawCalls() const { return stats().drawCalls; }

    // What stands in the level without being a mesh (world-space canvases), drawn by the scene's
    // renderer inside its camera's pass: after the opaque shapes, before the see-through ones, in the
    // camera's viewport and against the scene's depth. It leaves the depth test on, with GL_LESS and
    // depth writes on, as it found them. Nothing by default.
    virtual void drawInScene(Platform::Engine&, const Platform::Camera&) {}
    // The pass whose drawInScene this renderer calls; the render stage sets it.
    void setInScenePass(SceneRenderer* pass) { inScenePass_ = pass; }

protected:
    SceneRenderer* inScenePass() const { return inScenePass_; }

private:
    SceneRenderer* inScenePass_ = nullptr;
};

} // namespace Tessaro::App
