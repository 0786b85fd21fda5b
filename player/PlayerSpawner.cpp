#include "player/PlayerSpawner.h"

#include "flow/GameStoreAssets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/store/Saves.h"

#include <filesystem>

namespace Tessaro::Game::Player {

void PlayerSpawner::describe(Platform::Serialization::TypeBuilder<PlayerSpawner>& type) {
    type.field("characterTemplates", &PlayerSpawner::characterTemplates).operation("spawn", &PlayerSpawner::spawn);
}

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

} // namespace Tessaro::Game::Player
