#include "player/EngineClassesExtension.h"

namespace Tessaro {

std::vector<ILevelElement*> EngineClassesExtension::getLevelElements(const Platform::SceneObject* sceneObject) {
    std::vector<ILevelElement*> found;
    for (const Platform::SceneObject* at = sceneObject; at && !at->isDestroyed(); at = at->parent()) {
        for (ILevelElement* element : at->getComponents<ILevelElement>()) {
            found.push_back(element);
        }
    }
    return found;
}

ILevelElement* EngineClassesExtension::getLevelElement(const Platform::SceneObject* sceneObject) {
    for (const Platform::SceneObject* at = sceneObject; at && !at->isDestroyed(); at = at->parent()) {
        if (ILevelElement* element = at->getComponent<ILevelElement>()) {
            return element;
        }
    }
    return nullptr;
}

ILevelElement* EngineClassesExtension::getLevelElement(const Platform::Component* component) {
    return component && !component->isDestroyed() ? getLevelElement(&component->sceneObject()) : nullptr;
}

ILevelElement* EngineClassesExtension::getOtherLevelElement(const Platform::Collision* collision) {
    return collision ? getLevelElement(collision->collider.get()) : nullptr;
}

} // namespace Tessaro
