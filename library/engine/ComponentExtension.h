/*
 * Lets callers ask questions about a scene object while holding only one of its components. Each
 * helper takes the component's object and passes it to SceneObjectExtension, which does the work.
 */
#pragma once

#include "library/engine/SceneObjectExtension.h"
#include "platform/Component.h"
#include "platform/TypeName.h"

namespace Varnel::Engine {

// The scene-object helpers applied to a component's object.
class ComponentExtension {
public:
    ComponentExtension() = delete;

    static Platform::SceneObject* getRoot(const Platform::Component* component) {
        // The null test comes first because reaching the object dereferences the component; a null
        // component gives a null root.
        return component ? SceneObjectExtension::getRoot(&component->sceneObject()) : nullptr;
    }
    static bool hasPhysicalPresenceComponents(const Platform::Component& component, bool includeChildren) {
        return SceneObjectExtension::hasPhysicalPresenceComponents(component.sceneObject(), includeChildren);
    }
    static bool hasGraphicalPresenceComponents(const Platform::Component& component, bool includeChildren) {
        return SceneObjectExtension::hasGraphicalPresenceComponents(component.sceneObject(), includeChildren);
    }
    // The requester is the component itself.
    template <class T>
    static void validateComponentRequired(const Platform::Component& component, bool inChildren) {
        // T is the type looked for, while the name in the error message comes from the component
        // passed in.
        SceneObjectExtension::validateComponentRequired<T>(component.sceneObject(),
                                                           Platform::TypeName::briefOf(component), inChildren);
    }
};

} // namespace Varnel::Engine
