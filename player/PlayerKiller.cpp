#include "player/PlayerKiller.h"

#include "flow/GameController.h"
#include "player/PlayerController.h"

namespace Tessaro::Game::Player {

void PlayerKiller::killPlayer() {
    if (Platform::SceneObject* player = GameController::getInstance().getPlayer()) {
        if (auto* controller = player->getComponent<PlayerController>()) {
            controller->kill();
        }
    }
}

} // namespace Tessaro::Game::Player
