#pragma once

#include "elements/ILevelElement.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/physics/Collider.h"

#include <vector>

namespace Tessaro {

// Finding the level element that owns a collider, a contact or an object: the object itself first,
// then its parent and so on up to the root; on each, every ILevelElement component in order.
class EngineClassesExtension {
public:
    EngineClassesExtension() = delete;

    static ILevelElement* getLevelElement(const Platform::SceneObject* sceneObject);
    static ILevelElement* getLevelElement(const Platform::Component* component);
    static bool isLevelElement(const Platform::SceneObject* sceneObject) { return getLevelElement(sceneObject); }
    static bool isLevelElement(const Platform::Component* component) { return getLevelElement(component); }
    static std::vector<ILevelElement*> getLevelElements(const Platform::SceneObject* sceneObject);
    static std::vector<ILevelElement*> getLevelElementsAsEnumerable(const Platform::SceneObject* sceneObject) {
        return getLevelElements(sceneObject);
    }
    // The element owning the contact's other collider; none when the record or collider is gone.
    static ILevelElement* getOtherLevelElement(const Platform::Collision* collision);
    static bool isLevelElementCollision(const Platform::Collision* collision) {
        return getOtherLevelElement(collision);
    }
};

} // namespace Tessaro
