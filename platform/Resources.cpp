/*
 * Finds a template's factory by path, first among the registered ones and then through the
 * resolver, and runs it to build a copy in a scene. An empty Factory means "not found".
 */
#include "platform/Resources.h"

#include "platform/Engine.h"
#include "platform/Errors.h"

namespace Platform {

void Resources::registerTemplate(const std::string& path, Factory factory) {
    templates_[path] = std::move(factory);
}

Resources::Factory Resources::find(const std::string& path) const {
    if (auto it = templates_.find(path); it != templates_.end()) {
        return it->second;
    }
    return resolver_ ? resolver_(path) : Factory();
}

bool Resources::has(const std::string& path) const {
    return static_cast<bool>(find(path));
}

SceneObject& Resources::instantiate(const std::string& path, Scene* scene) {
    Factory factory = find(path);
    if (!factory) {
        throw ArgumentException("no template at resources path \"" + path + "\"");
    }
    Engine& owner = engine();
    Scene* target = scene ? scene : owner.scenes().activeScene();
    // Opened before the factory runs and closed on return, so hooks wait until the copy is whole.
    Engine::BuildScope scope(owner);
    return factory(*target);
}

} // namespace Platform
