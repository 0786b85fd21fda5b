#pragma once

#include "platform/Component.h"
#include "platform/SceneObject.h"

#include <string>
#include <vector>

namespace Varnel::Engine {

// A component type as a value: its name and a test that matches it and its subclasses.
struct ComponentType {
    std::string name;
    bool (*matches)(const Platform::Component&);

    template <class T>
    static ComponentType of() {
        return {Platform::TypeName::briefOf<T>(),
                [](const Platform::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }};
    }
};

// The component types that give an object a physical or a graphical presence.
class EngineConstants {
public:
    EngineConstants() = delete;

    // Collider and rigid body, in that order.
    static const std::vector<ComponentType>& PHYSICAL_PRESENCE_COMPONENTS();
    // Mesh renderer.
    static const std::vector<ComponentType>& GRAPHICAL_PRESENCE_COMPONENTS();

    // Whether the object itself carries a live component of one of the types.
    static bool carriesAnyOf(const Platform::SceneObject& sceneObject, const std::vector<ComponentType>& types);
};

} // namespace Varnel::Engine
