#include "player/Spawner.h"

#include "flow/GameController.h"
#include "flow/GameStoreAssets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Saves.h"
#include "player/PlayerController.h"

#include <filesystem>

namespace Tessaro::Game::Player {

void PlayerSpawner::spawn() {
    const auto* equipped = Platform::Saves::current().progress().equippedGood(GameStoreAssets::CHARACTER_CATEGORY_NAME);
    if (!equipped) {
        Platform::Log::warn("{}: no character is equipped; nothing to spawn", sceneObject().name());
        return;
    }
    for (const std::string& path : getCharacterTemplates()) {
        if (std::filesystem::path(path).filename().string() == equipped->name()) {
            Platform::SceneObject& copy = Platform::engine().resources().instantiate(path, sceneObject().scene());
            copy.transform().setPosition(transform().position());
            copy.transform().setRotation(transform().rotation());
            return;
        }
    }
    Platform::Log::warn("{}: no character template is named \"{}\"", sceneObject().name(), equipped->name());
}

void TemplateSpawner::spawn() {
    Platform::SceneObject& copy = Platform::engine().resources().instantiate(templateObject, sceneObject().scene());
    copy.transform().setPosition(spawnPosition.require().position());
    if (Platform::Transform* under = parent.get()) {
        copy.setParent(&under->sceneObject(), true);
    }
    spawned = Platform::Ref<Platform::SceneObject>(copy);
}

void PlayerKiller::killPlayer() {
    if (Platform::SceneObject* player = GameController::getInstance().getPlayer()) {
        if (auto* controller = player->getComponent<PlayerController>()) {
            controller->kill();
        }
    }
}

} // namespace Tessaro::Game::Player
