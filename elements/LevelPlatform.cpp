#include "elements/LevelPlatform.h"

#include "platform/Engine.h"
#include "platform/Errors.h"
#include "platform/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/rendering/Camera.h"
#include "platform/serialization/TypeRegistry.h"
#include "player/input/GlobalPointerHandler.h"

namespace Tessaro::Game {

void LevelPlatform::describe(Platform::Serialization::TypeBuilder<LevelPlatform>& type) {
    type.field("levelID", &LevelPlatform::levelID);
}

void LevelPlatform::onCreate() {
    auto* handler = sceneObject().getComponent<Input::GlobalClickHandler>();
    if (!handler) {
        throw Platform::MissingComponentException("LevelPlatform on " + sceneObject().name() +
                                                  " needs a GlobalClickHandler on the same object");
    }
    clickListener_ = handler->getEvent().addListener(*this, [this] { onClick(); });
}

void LevelPlatform::onClick() {
    const auto* handler = sceneObject().getComponent<Input::GlobalClickHandler>();
    const Platform::PointerEventData* data = handler ? handler->getEventData() : nullptr;
    Platform::Camera* camera = data ? data->pressEventCamera.get() : nullptr;
    Platform::PhysicsWorld* world = Platform::PhysicsWorld::find();
    if (!camera || !world) {
        return;
    }
    const glm::vec3 origin = camera->screenPointToRay(data->pressPosition).origin;
    const glm::vec3 towards = data->pointerPressRaycast.worldPosition - origin;
    if (!(glm::length(towards) > 0.0f)) {
        return;
    }
    const Platform::RaycastHit hit = world->raycast(origin, glm::normalize(towards), Platform::PhysicsWorld::Unlimited,
                                                    Platform::PhysicsWorld::DefaultLayers);
    if (hit && &hit.collider->sceneObject() == &sceneObject()) {
        Platform::engine().scenes().loadSceneInBackground(levelID);
    }
}

} // namespace Tessaro::Game
