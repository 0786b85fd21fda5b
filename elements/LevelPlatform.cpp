/*
 * Turns a click on a world-map platform into a scene load or a message. A click passes from the
 * handler's event to onClick(), which checks by raycast that nothing stands in front, then to
 * enterLevel(), which either starts the load kept in load_ or hands the reason to showLocked().
 * load_ also holds back the other platforms, since enterLevel() asks each of them whether it is
 * loading.
 */
#include "elements/LevelPlatform.h"

#include "flow/GameModel.h"
#include "library/engine/EngineTools.h"
#include "platform/Engine.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/rendering/Camera.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/store/Saves.h"
#include "player/input/GlobalPointerHandler.h"

namespace Tessaro::Game {

void LevelPlatform::describe(Platform::Serialization::TypeBuilder<LevelPlatform>& type) {
    type.field("levelID", &LevelPlatform::levelID).field("lockedMessage", &LevelPlatform::lockedMessage);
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
    // Looked up afresh for each click; an absent handler, event data, camera or world ends the
    // click quietly below.
    const auto* handler = sceneObject().getComponent<Input::GlobalClickHandler>();
    const Platform::PointerEventData* data = handler ? handler->getEventData() : nullptr;
    Platform::Camera* camera = data ? data->pressEventCamera.get() : nullptr;
    Platform::PhysicsWorld* world = Platform::PhysicsWorld::find();
    if (!camera || !world) {
        return;
    }
    const glm::vec3 origin = camera->screenPointToRay(data->pressPosition).origin;
    const glm::vec3 towards = data->pointerPressRaycast.worldPosition - origin;
    // A zero length has no direction to normalize; the negated test turns NaN away too.
    if (!(glm::length(towards) > 0.0f)) {
        return;
    }
    const Platform::RaycastHit hit = world->raycast(origin, glm::normalize(towards), Platform::PhysicsWorld::Unlimited,
                                                    Platform::PhysicsWorld::DefaultLayers);
    // The first collider hit must sit on this very object; one on a child object does not count.
    if (hit && &hit.collider->sceneObject() == &sceneObject()) {
        enterLevel();
    }
}

void LevelPlatform::enterLevel() {
    for (const LevelPlatform* platform : Platform::engine().findObjectsOfType<LevelPlatform>(true)) {
        if (platform->isLoading()) {
            return;
        }
    }
    // Without saves, or without an entry for levelID, there is no lock to report and the load goes
    // ahead.
    Platform::Saves* saves = Platform::Saves::currentOrNull();
    if (const Platform::Store::Level* level = saves ? saves->progress().findLevel(levelID) : nullptr) {
        if (std::string why = GameModel::describeLockedLevel(*level); !why.empty()) {
            showLocked(why);
            return;
        }
    }
    load_ = Platform::engine().scenes().loadSceneInBackground(levelID);
}

void LevelPlatform::showLocked(const std::string& why) {
    Platform::Log::info("{}", why);
    Platform::Text* text = lockedMessage.get();
    if (!text) {
        return;
    }
    text->setText(why);
    text->sceneObject().setActive(true);
    // Drops the earlier countdown: after clicks at 0 s and 2 s the same text stays until 5 s,
    // where the first timer would have hidden it at 3 s.
    hideMessage_.stop();
    // Another platform may have put its own reason up since; that one hides itself.
    hideMessage_ = Varnel::Engine::EngineTools::executeAfter(
        *this,
        [shown = Platform::Ref<Platform::Text>(text), why] {
            if (Platform::Text* alive = shown.get(); alive && alive->getText() == why) {
                alive->sceneObject().setActive(false);
            }
        },
        LOCKED_MESSAGE_SECONDS);
}

} // namespace Tessaro::Game
