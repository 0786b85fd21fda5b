#include "player/PlayerKiller.h"

#include "flow/GameController.h"
#include "platform/serialization/TypeRegistry.h"
#include "player/PlayerController.h"

namespace Tessaro::Game::Player {

void PlayerKiller::describe(Platform::Serialization::TypeBuilder<PlayerKiller>& type) {
    type.operation("killPlayer", &PlayerKiller::killPlayer);
}

void PlayerKiller::killPlayer() {
    if (Platform::SceneObject* player = GameController::getInstance().getPlayer()) {
        if (auto* controller = player->getComponent<PlayerController>()) {
            controller->die();
        }
    }
}

} // namespace Tessaro::Game::Player
