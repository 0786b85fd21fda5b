#include "platform/rendering/VisibilitySystem.h"

#include "platform/Engine.h"
#include "platform/RefList.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Renderer.h"

#include <algorithm>

namespace Platform {

void VisibilitySystem::add(Renderer& renderer) {
    addOnce(renderers_, renderer);
}

void VisibilitySystem::add(Camera& camera) {
    addOnce(cameras_, camera);
}

std::vector<Camera*> VisibilitySystem::liveCameras() {
    if (!searched_) {
        searched_ = true;
        for (Camera* camera : engine().findObjectsOfType<Camera>()) {
            add(*camera);
        }
    }
    // Switched-off cameras leave the list; they add themselves again when switched back on.
    std::erase_if(cameras_, [](const Ref<Camera>& c) { return !c || !c->isActiveAndEnabled(); });
    std::vector<Camera*> live;
    for (const Ref<Camera>& camera : cameras_) {
        live.push_back(camera.get());
    }
    return live;
}

void VisibilitySystem::render() {
    Engine& owner = engine();
    std::vector<Camera::Frustum> views;
    for (Camera* camera : liveCameras()) {
        views.push_back(camera->frustum());
    }
    std::erase_if(renderers_, [](const Ref<Renderer>& r) { return !r; });
    std::vector<Ref<Renderer>> keep;
    keep.reserve(renderers_.size());
    for (const Ref<Renderer>& ref : renderers_) {
        Renderer& renderer = *ref.get();
        bool visible = false;
        if (renderer.isActiveAndEnabled()) {
            const Bounds bounds = renderer.bounds();
            visible = std::any_of(views.begin(), views.end(),
                                  [&](const Camera::Frustum& view) { return view.intersects(bounds); });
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
