/*
 * Holds the lists of component types that count as physical or graphical presence, and tests an
 * object against such a list. Each list is built on its first request and then shared by reference
 * for the rest of the run.
 */
#include "library/engine/EngineConstants.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/rendering/Renderer.h"

namespace Varnel::Engine {

const std::vector<ComponentType>& EngineConstants::PHYSICAL_PRESENCE_COMPONENTS() {
    static const std::vector<ComponentType> types = {ComponentType::of<Platform::Collider>(),
                                                     ComponentType::of<Platform::RigidBody>()};
    return types;
}

const std::vector<ComponentType>& EngineConstants::GRAPHICAL_PRESENCE_COMPONENTS() {
    static const std::vector<ComponentType> types = {ComponentType::of<Platform::MeshRenderer>()};
    return types;
}

bool EngineConstants::carriesAnyOf(const Platform::SceneObject& sceneObject, const std::vector<ComponentType>& types) {
    for (const auto& component : sceneObject.components()) {
        // A destroyed component can still be in the object's list, and must not count as presence.
        if (component->isDestroyed()) {
            continue;
        }
        for (const auto& type : types) {
            if (type.matches(*component)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace Varnel::Engine
