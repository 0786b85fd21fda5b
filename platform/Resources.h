#pragma once

#include <functional>
#include <map>
#include <string>

namespace Platform {

class Scene;
class SceneObject;

// The resources folder: templates of objects, loaded by path ("SceneObjectSingletons/X") and
// copied into a scene.
class Resources {
public:
    // Builds one copy of a template as a new root object of the scene.
    using Factory = std::function<SceneObject&(Scene&)>;
    // Finds templates that were not registered by name (the template files).
    using Resolver = std::function<Factory(const std::string& path)>;

    void registerTemplate(const std::string& path, Factory factory);
    void setResolver(Resolver resolver) { resolver_ = std::move(resolver); }
    bool has(const std::string& path) const;
    // A new copy of the template in the scene (the active scene when none is given). Its hooks run
    // once the whole copy is built. An unknown path raises ArgumentException.
    SceneObject& instantiate(const std::string& path, Scene* scene = nullptr);

private:
    Factory find(const std::string& path) const;
    std::map<std::string, Factory> templates_;
    Resolver resolver_;
};

} // namespace Platform
