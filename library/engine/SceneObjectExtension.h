#pragma once

#include "library/engine/EngineConstants.h"
#include "platform/Errors.h"
#include "platform/SceneObject.h"
#include "platform/TypeName.h"

#include <string>
#include <vector>

namespace Varnel::Engine {

class SceneObjectExtension {
public:
    SceneObjectExtension() = delete;

    // The object itself when includeSelf, then its ancestors; nothing for a missing object.
    static std::vector<Platform::SceneObject*> getParentsAsEnumerable(Platform::SceneObject* sceneObject,
                                                                      bool includeSelf);
    // The topmost ancestor (the object itself without a parent); nullptr for a missing object.
    static Platform::SceneObject* getRoot(Platform::SceneObject* sceneObject);
    // The objects of TransformExtension::getChildrenAsEnumerable's walk (leaves only when recursive).
    static std::vector<Platform::SceneObject*> getChildrenAsEnumerable(const Platform::SceneObject& sceneObject,
                                                                       bool recursive);
    static std::vector<Platform::SceneObject*> getChildren(const Platform::SceneObject& sceneObject, bool recursive) {
        return getChildrenAsEnumerable(sceneObject, recursive);
    }

    // Every T on the direct children (not on the object itself), child by child.
    template <class T>
    static std::vector<T*> getComponentsInDirectChildren(const Platform::SceneObject& sceneObject) {
        std::vector<T*> found;
        for (const auto& child : sceneObject.children()) {
            for (T* component : child->getComponents<T>()) {
                found.push_back(component);
            }
        }
        return found;
    }

    static bool hasPhysicalPresenceComponents(const Platform::SceneObject& sceneObject, bool includeChildren);
    static bool hasGraphicalPresenceComponents(const Platform::SceneObject& sceneObject, bool includeChildren);
    static bool hasAnyOf(const Platform::SceneObject& sceneObject, const std::vector<ComponentType>& types,
                         bool includeChildren);

    // Fails with "{object}: Component {T} is required by {requester} but is missing" when there is
    // no T on the object (or, with inChildren, on it or its descendants).
    template <class T>
    static void validateComponentRequired(const Platform::SceneObject& sceneObject, const std::string& requesterType,
                                          bool inChildren) {
        const bool found = inChildren ? sceneObject.getComponentInChildren<T>(true) != nullptr
                                      : sceneObject.getComponent<T>() != nullptr;
        if (!found) {
            throw Platform::MissingComponentException(sceneObject.name() + ": Component " +
                                                      Platform::TypeName::briefOf<T>() + " is required by " +
                                                      requesterType + " but is missing");
        }
    }
};

} // namespace Varnel::Engine
