/*
 * Creates root objects and moves whole object trees into and out of a scene's root list, which
 * owns them.
 */
#include "platform/Scene.h"

#include <algorithm>

namespace Platform {

Scene::~Scene() = default;

SceneObject& Scene::createObject(std::string name) {
    roots_.push_back(std::unique_ptr<SceneObject>(new SceneObject(std::move(name), this, nullptr)));
    return *roots_.back();
}

void Scene::adopt(std::unique_ptr<SceneObject> root) {
    root->setScene(this);
    root->parent_ = nullptr;
    roots_.push_back(std::move(root));
}

std::unique_ptr<SceneObject> Scene::release(SceneObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    // Moved out first, since erasing a filled pointer would delete the object. The caller must
    // pass a root of this scene.
    std::unique_ptr<SceneObject> released = std::move(*it);
    roots_.erase(it);
    return released;
}

} // namespace Platform
