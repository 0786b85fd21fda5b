#include "flow/scene/GameModeSwitcher.h"

#include "flow/GameController.h"

namespace Tessaro::Game {

void GameModeSwitcher::switchLevelMode() {
    GameController& controller = GameController::getInstance();
    if (controller.getGameMode() == gameMode) {
        controller.setGameMode(defaultReturnMode);
    } else {
        defaultReturnMode = controller.getGameMode();
        controller.setGameMode(gameMode);
    }
}

} // namespace Tessaro::Game
