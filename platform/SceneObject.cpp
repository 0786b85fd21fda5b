/*
 * Builds and edits the tree of scene objects, where a parent owns its children and the scene holds
 * the objects without one. Each object caches whether it and all its ancestors are active; a
 * change of flag or parent recomputes that cache down the tree and tells the engine. Moving an
 * object takes its owning pointer out of one list and hands it to another. Destroying a subtree
 * only marks it and starts its components' teardown; memory goes with the owning pointer.
 */
#include "platform/SceneObject.h"

#include "platform/Engine.h"
#include "platform/Scene.h"

#include <algorithm>

namespace Platform {

SceneObject::SceneObject(std::string name, Scene* scene, SceneObject* parent)
    : name_(std::move(name)), scene_(scene), parent_(parent) {
    // A child made under an inactive parent starts inactive in the hierarchy although its own flag
    // is true.
    activeInHierarchy_ = !parent || parent->activeInHierarchy_;
    auto transform = std::make_unique<Transform>();
    // components_ owns the transform; transform_ is a plain pointer to that first entry, taken
    // before the move.
    transform_ = transform.get();
    transform_->object_ = this;
    // The transform has no hooks: it counts as created and started from the start.
    transform_->created_ = transform_->started_ = true;
    transform_->hooks_ = 0;
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Children first, then components, the transform last: nothing sees a half-gone parent.
    children_.clear();
    // Popping from the back fixes the order as newest first, which clear() would not promise.
    while (!components_.empty()) {
        components_.pop_back();
    }
}

void SceneObject::setLayer(int layer) {
    if (!Layers::contains(layer)) {
        throw ArgumentException(name_ + ": layer " + std::to_string(layer) + " is outside 0 to " +
                                std::to_string(Layers::Count - 1));
    }
    layer_ = layer;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active || isDestroyed()) {
        return;
    }
    activeSelf_ = active;
    updateActiveInHierarchy();
}

// Stores the flag before telling the engine, so hooks and the children's own updates read the new
// value. An unchanged result ends the walk, because descendants depend only on this flag and their
// own.
void SceneObject::updateActiveInHierarchy() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    engine().activationChanged(*this);
    // Index loops: hooks may add components or children while this runs.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->updateActiveInHierarchy();
    }
}

SceneObject& SceneObject::root() {
    SceneObject* at = this;
    while (at->parent_) {
        at = at->parent_;
    }
    return *at;
}

SceneObject& SceneObject::createChild(std::string name) {
    if (isDestroyed()) {
        throw InvalidOperationException(name_ + ": cannot add a child to a destroyed object");
    }
    children_.push_back(std::unique_ptr<SceneObject>(new SceneObject(std::move(name), scene_, this)));
    return *children_.back();
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    if (isDestroyed()) {
        throw InvalidOperationException(name_ + ": cannot add a component to a destroyed object");
    }
    Component& added = *component;
    added.object_ = this;
    components_.push_back(std::move(component));
    engine().componentAttached(added);
}

// The caller receives the only owning pointer and must store it, or this object is deleted with
// it.
std::unique_ptr<SceneObject> SceneObject::detach() {
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
        std::unique_ptr<SceneObject> self = std::move(*it);
        siblings.erase(it);
        parent_ = nullptr;
        return self;
    }
    return scene_->release(*this);
}

void SceneObject::setScene(Scene* scene) {
    scene_ = scene;
    for (const auto& child : children_) {
        child->setScene(scene);
    }
}

void SceneObject::setParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_ || isDestroyed()) {
        return;
    }
    // Checked before anything moves, so a refused parent leaves the tree as it was.
    for (SceneObject* at = parent; at; at = at->parent_) {
        if (at == this) {
            throw InvalidOperationException(name_ + ": cannot become a child of itself or of its own descendant");
        }
    }
    // The world pose must be read before detach() changes the parent chain it is computed from.
    const glm::vec3 position = transform_->position();
    const glm::quat rotation = transform_->rotation();
    const glm::vec3 scale = transform_->lossyScale();

    std::unique_ptr<SceneObject> self = detach();
    if (parent) {
        parent->children_.push_back(std::move(self));
        parent_ = parent;
        setScene(parent->scene_);
    } else {
        scene_->adopt(std::move(self));
    }

    if (worldPositionStays) {
        if (parent) {
            const Transform& up = parent->transform();
            transform_->localPosition_ = up.inverseTransformPoint(position);
            transform_->localRotation_ = glm::normalize(glm::inverse(up.rotation()) * rotation);
            // Dividing undoes the parent's scale: world scale 2 under a parent of 4 gives local
            // 0.5. A parent axis of 0 yields 0 instead of a division by zero.
            const glm::vec3 upScale = up.lossyScale();
            transform_->localScale_ =
                glm::vec3(upScale.x != 0 ? scale.x / upScale.x : 0.0f, upScale.y != 0 ? scale.y / upScale.y : 0.0f,
                          upScale.z != 0 ? scale.z / upScale.z : 0.0f);
        } else {
            transform_->localPosition_ = position;
            transform_->localRotation_ = rotation;
            transform_->localScale_ = scale;
        }
    }
    // The local fields were written directly, and even unchanged ones mean another world pose
    // under the new parent, so cached matrices must go stale.
    transform_->markDirtyTree();
    updateActiveInHierarchy();
}

void SceneObject::markSurvivesLoads() {
    SceneObject& top = root();
    Scene& persistent = engine().scenes().persistentScene();
    if (top.scene_ == &persistent || top.isDestroyed()) {
        return;
    }
    persistent.adopt(top.scene_->release(top));
}

void SceneObject::destroyTree() {
    markDestroyed();
    for (const auto& component : components_) {
        // A component destroyed earlier on its own is skipped, so its teardown does not begin
        // twice.
        if (!component->isDestroyed()) {
            component->beginDestroy();
        }
    }
    for (const auto& child : children_) {
        child->destroyTree();
    }
}

} // namespace Platform
