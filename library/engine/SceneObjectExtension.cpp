/*
 * Answers questions about a scene object's place in the hierarchy and about the components on it
 * or below it. The hierarchy walks are left to TransformExtension, and the transforms it yields
 * are turned back into their scene objects in the same order. The presence checks pass a type list
 * from EngineConstants to one shared recursive search.
 */
#include "library/engine/SceneObjectExtension.h"

#include "library/engine/TransformExtension.h"

namespace Varnel::Engine {

std::vector<Platform::SceneObject*> SceneObjectExtension::getParentsAsEnumerable(Platform::SceneObject* sceneObject,
                                                                                 bool includeSelf) {
    std::vector<Platform::SceneObject*> chain;
    // The check must precede the walk, which starts from the object's transform.
    if (!sceneObject) {
        return chain;
    }
    for (Platform::Transform* at : TransformExtension::getParentsAsEnumerable(sceneObject->transform(), includeSelf)) {
        chain.push_back(&at->sceneObject());
    }
    return chain;
}

Platform::SceneObject* SceneObjectExtension::getRoot(Platform::SceneObject* sceneObject) {
    const auto chain = getParentsAsEnumerable(sceneObject, true);
    // The chain runs from the object upwards, so its last entry is the root. As the object itself
    // is included, the chain is empty only for a null object.
    return chain.empty() ? nullptr : chain.back();
}

std::vector<Platform::SceneObject*>
SceneObjectExtension::getChildrenAsEnumerable(const Platform::SceneObject& sceneObject, bool recursive) {
    std::vector<Platform::SceneObject*> objects;
    for (Platform::Transform* child : TransformExtension::getChildrenAsEnumerable(sceneObject.transform(), recursive)) {
        objects.push_back(&child->sceneObject());
    }
    return objects;
}

bool SceneObjectExtension::hasAnyOf(const Platform::SceneObject& sceneObject, const std::vector<ComponentType>& types,
                                    bool includeChildren) {
    // The object itself is tested before its children, and the first match ends the whole search.
    if (EngineConstants::carriesAnyOf(sceneObject, types)) {
        return true;
    }
    if (includeChildren) {
        for (const auto& child : sceneObject.children()) {
            // Passing true on carries the search to every depth, not just to the direct children.
            if (hasAnyOf(*child, types, true)) {
                return true;
            }
        }
    }
    return false;
}

bool SceneObjectExtension::hasPhysicalPresenceComponents(const Platform::SceneObject& sceneObject,
                                                         bool includeChildren) {
    return hasAnyOf(sceneObject, EngineConstants::PHYSICAL_PRESENCE_COMPONENTS(), includeChildren);
}

bool SceneObjectExtension::hasGraphicalPresenceComponents(const Platform::SceneObject& sceneObject,
                                                          bool includeChildren) {
    return hasAnyOf(sceneObject, EngineConstants::GRAPHICAL_PRESENCE_COMPONENTS(), includeChildren);
}

} // namespace Varnel::Engine
