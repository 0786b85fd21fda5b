#include "app/render/RenderSystem.h"

#include "app/render/SceneRenderer.h"
#include "platform/Engine.h"

namespace Tessaro::App {

RenderSystem& RenderSystem::of(Platform::Engine& engine) {
    if (RenderSystem* found = engine.findSystem<RenderSystem>()) {
        return *found;
    }
    return engine.addSystem<RenderSystem>(engine);
}

void RenderSystem::render() {
    if (targetSize_.x <= 0 || targetSize_.y <= 0) {
        return;
    }
    for (SceneRenderer* pass : {renderer_, overlay_}) {
        if (pass) {
            pass->draw(engine_, targetSize_);
        }
    }
}

} // namespace Tessaro::App
