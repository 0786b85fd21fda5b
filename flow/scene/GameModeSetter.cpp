#include "flow/scene/GameModeSetter.h"

#include "flow/GameController.h"

namespace Tessaro::Game {

void GameModeSetter::setLevelMode() {
    GameController::getInstance().setGameMode(gameMode);
}

} // namespace Tessaro::Game
