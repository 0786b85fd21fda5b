/*
 * Draws a frame in two layers, the attached renderer and then the overlay, and times both
 * together; a target without area skips the frame.
 */
#include "app/render/RenderSystem.h"

#include "app/render/SceneRenderer.h"
#include "platform/Engine.h"

#include <chrono>

namespace Tessaro::App {

RenderSystem& RenderSystem::of(Platform::Engine& engine) {
    if (RenderSystem* found = engine.findSystem<RenderSystem>()) {
        return *found;
    }
    return engine.addSystem<RenderSystem>(engine);
}

void RenderSystem::link(SceneRenderer* inScene) {
    // Does nothing until a renderer is attached, so attach and attachOverlay may come in either
    // order: the later of the two makes the link.
    if (renderer_) {
        renderer_->setInScenePass(inScene);
    }
}

void RenderSystem::render() {
    lastRenderSeconds_ = 0.0;
    if (targetSize_.x <= 0 || targetSize_.y <= 0) {
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (SceneRenderer* pass : {renderer_, overlay_}) {
        if (pass) {
            pass->draw(engine_, targetSize_);
        }
    }
    if (renderer_ || overlay_) {
        lastRenderSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}

} // namespace Tessaro::App
