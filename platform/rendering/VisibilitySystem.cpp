#include "platform/rendering/VisibilitySystem.h"

#include "platform/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Renderer.h"

#include <algorithm>

namespace Platform {

void VisibilitySystem::add(Renderer& renderer) {
    const Ref<Renderer> ref(renderer);
    if (std::find(renderers_.begin(), renderers_.end(), ref) == renderers_.end()) {
        renderers_.push_back(ref);
    }
}

void VisibilitySystem::render() {
    Engine& owner = engine();
    std::vector<Camera*> cameras;
    for (Camera* camera : owner.findObjectsOfType<Camera>()) {
        if (camera->isActiveAndEnabled()) {
            cameras.push_back(camera);
        }
    }
    std::erase_if(renderers_, [](const Ref<Renderer>& r) { return !r; });
    std::vector<Ref<Renderer>> keep;
    keep.reserve(renderers_.size());
    for (const Ref<Renderer>& ref : renderers_) {
        Renderer& renderer = *ref.get();
        bool visible = false;
        if (renderer.isActiveAndEnabled()) {
            const Bounds bounds = renderer.bounds();
            visible = std::any_of(cameras.begin(), cameras.end(), [&](Camera* c) { return c->isVisible(bounds); });
        }
        if (visible != renderer.visible_) {
            renderer.visible_ = visible;
            for (Component* component : renderer.sceneObject().getComponents<Component>()) {
                owner.guarded(component, visible ? "onBecameVisible" : "onBecameInvisible", [&] {
                    if (visible) {
                        component->onBecameVisible();
                    } else {
                        component->onBecameInvisible();
                    }
                });
            }
        }
        // A switched-off renderer leaves the list once it has reported itself invisible.
        if (renderer.isActiveAndEnabled() || renderer.visible_) {
            keep.push_back(ref);
        }
    }
    renderers_ = std::move(keep);
}

} // namespace Platform
