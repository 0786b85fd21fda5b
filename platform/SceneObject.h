#pragma once

#include "platform/Component.h"
#include "platform/Errors.h"
#include "platform/Layers.h"
#include "platform/Object.h"
#include "platform/Transform.h"

#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

class Scene;

// An object in a scene: a name, a tag, a layer, an activation flag, a transform, components and
// child objects (both owned).
class SceneObject final : public Object {
public:
    static constexpr int LayerCount = Layers::Count;

    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_ && !isDestroyed(); }
    void setActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject& child(std::size_t index) const { return *children_.at(index); }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    SceneObject& root();

    // Creates a child object, active, at the parent's origin.
    SceneObject& createChild(std::string name);
    // Moves this object under another parent (or to its scene's roots when parent is null).
    void setParent(SceneObject* parent, bool worldPositionStays = true);

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Platform::Component");
        static_assert(!std::is_same_v<T, Transform>, "every object already has its transform");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        attach(std::move(component));
        return added;
    }

    // Adds a component made elsewhere (the scene loader's factories).
    Component& addComponent(std::unique_ptr<Component> component) {
        Component& added = *component;
        attach(std::move(component));
        return added;
    }

    // The first live component of type T (a class or an interface), or nullptr.
    template <class T>
    T* getComponent() const {
        for (const auto& component : components_) {
            if (!component->isDestroyed()) {
                if (auto* found = dynamic_cast<T*>(component.get())) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        collect<T>(found, false, true);
        return found;
    }
    // This object first, then its descendants depth first; inactive objects only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* own = getComponent<T>()) {
            return own;
        }
        for (const auto& child : children_) {
            if (T* found = child->getComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collect<T>(found, true, includeInactive);
        return found;
    }
    // This object first, then its ancestors.
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* at = this; at; at = at->parent_) {
            if (T* found = at->getComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    std::span<const std::unique_ptr<Component>> components() const { return components_; }

    // Keeps the object (its root, with everything under it) alive across scene loads.
    void markSurvivesLoads();

    std::string toString() const override { return name_ + " (SceneObject)"; }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;

    SceneObject(std::string name, Scene* scene, SceneObject* parent);
    void attach(std::unique_ptr<Component> component);
    void updateActiveInHierarchy();
    void setScene(Scene* scene);
    void destroyTree(); // marks this subtree destroyed and queues its hooks
    std::unique_ptr<SceneObject> detach();

    template <class T>
    void collect(std::vector<T*>& found, bool recursive, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        for (const auto& component : components_) {
            if (!component->isDestroyed()) {
                if (auto* typed = dynamic_cast<T*>(component.get())) {
                    found.push_back(typed);
                }
            }
        }
        if (recursive) {
            for (const auto& child : children_) {
                child->collect<T>(found, true, includeInactive);
            }
        }
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool deleting_ = false; // set while the engine removes it at the end of a frame
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

} // namespace Platform
