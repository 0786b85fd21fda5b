/*
 * Defines a scene as an owning list of root objects, with the other objects reached through their
 * parents. Any caller can create roots and walk the tree, while moving roots between owners and
 * setting the loaded flag and handle are left to the friend classes.
 */
#pragma once

#include "platform/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

enum class LoadSceneMode { Single = 0, Additive = 1 };

// A loaded scene: a name and its root objects, which it owns.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    std::uint64_t handle() const { return handle_; }

    SceneObject& createObject(std::string name);
    std::size_t rootCount() const { return roots_.size(); }
    // An index past the last root raises std::out_of_range.
    SceneObject& root(std::size_t index) const { return *roots_.at(index); }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

    // Every object of the scene, depth first, roots in order.
    template <class Visit>
    void forEachObject(Visit&& visit) const {
        // Walks the live lists, so the visitor must not add or remove roots or children: a growing
        // vector may move its elements.
        for (const auto& root : roots_) {
            visitTree(*root, visit);
        }
    }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Engine;

    template <class Visit>
    static void visitTree(SceneObject& object, Visit& visit) {
        visit(object);
        for (const auto& child : object.children()) {
            visitTree(*child, visit);
        }
    }

    void adopt(std::unique_ptr<SceneObject> root);
    std::unique_ptr<SceneObject> release(SceneObject& root);

    std::string name_;
    // False while the scene is being built, and false again by the time unload listeners run.
    bool loaded_ = false;
    std::uint64_t handle_ = 0;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

} // namespace Platform
