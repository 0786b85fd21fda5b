#pragma once

#include "platform/EngineSystem.h"

#include <glm/glm.hpp>

namespace Platform {
class Engine;
}

namespace Tessaro::App {

class SceneRenderer;

// The engine's render stage: draws through the attached renderer into a target of the given size,
// then the overlay (the user interface) over it. The overlay is also the renderer's in-scene pass,
// so what it places in the level (world-space canvases) is drawn among the scene's shapes. Without
// renderers (before a context exists, or after it is gone) the stage draws nothing.
class RenderSystem : public Platform::EngineSystem {
public:
    explicit RenderSystem(Platform::Engine& engine) : engine_(engine) {}

    // The engine's one render system, added when missing; it runs after the systems already there.
    static RenderSystem& of(Platform::Engine& engine);

    void attach(SceneRenderer* renderer, glm::ivec2 targetSize) {
        link(nullptr);
        renderer_ = renderer;
        targetSize_ = targetSize;
        link(overlay_);
    }
    void attachOverlay(SceneRenderer* overlay) {
        overlay_ = overlay;
        link(overlay_);
    }
    void detach() {
        link(nullptr);
        renderer_ = nullptr;
        overlay_ = nullptr;
    }
    void setTargetSize(glm::ivec2 size) { targetSize_ = size; }
    void render() override;
    // Wall-clock seconds the last frame's draw took to submit (zero when nothing was drawn).
    double lastRenderSeconds() const { return lastRenderSeconds_; }

private:
    void link(SceneRenderer* inScene);

    Platform::Engine& engine_;
    SceneRenderer* renderer_ = nullptr;
    SceneRenderer* overlay_ = nullptr;
    glm::ivec2 targetSize_{0, 0};
    double lastRenderSeconds_ = 0.0;
};

} // namespace Tessaro::App
