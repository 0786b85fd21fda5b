#include "elements/LevelPlatform.h"

#include "platform/Engine.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/Saves.h"
#include "platform/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/rendering/Camera.h"
#include "platform/store/ProgressStore.h"
#include "player/input/GlobalPointerHandler.h"

#include <cmath>

namespace Tessaro::Game {

void LevelPlatform::onCreate() {
    auto* handler = sceneObject().getComponent<Input::GlobalClickHandler>();
    if (!handler) {
        throw Platform::MissingComponentException("LevelPlatform on " + sceneObject().name() +
                                                  " needs a GlobalClickHandler on the same object");
    }
    handler->getEvent().addListener(*this, [this] { onClick(); });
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

void CoinLevelPlatform::onCreate() {
    if (Platform::Saves* saves = Platform::Saves::currentOrNull()) {
        listener_ = saves->progress().recordScoreChanged.add(*this, [this](Platform::Store::Score&) { showRecord(); });
    }
}

void CoinLevelPlatform::onDestroyed() {
    if (Platform::Saves* saves = Platform::Saves::currentOrNull()) {
        saves->progress().recordScoreChanged.remove(listener_);
    }
}

void CoinLevelPlatform::showRecord() {
    Platform::Saves* saves = Platform::Saves::currentOrNull();
    Platform::Store::Score* score = saves ? saves->progress().findScore(levelID) : nullptr;
    if (!score) {
        if (!warned_) {
            Platform::Log::warn("{}: no score \"{}\" to show", sceneObject().name(), levelID);
            warned_ = true;
        }
        return;
    }
    const double record = score->recordScore().value_or(0.0);
    const auto shown = static_cast<std::size_t>(std::max(0.0, std::trunc(record)));
    for (std::size_t i = 0; i < coins.size(); ++i) {
        if (Platform::SceneObject* coin = coins[i].get()) {
            coin->setActive(i < shown);
        }
    }
}

} // namespace Tessaro::Game
