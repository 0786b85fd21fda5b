#include "flow/scene/LevelPauser.h"

#include "flow/GameController.h"

namespace Tessaro::Game {

void LevelPauser::pauseLevel() {
    GameController& controller = GameController::getInstance();
    const Platform::Store::Level* level = controller.getCurrentLevel();
    if (level && level->state() == Platform::Store::LevelState::Running) {
        controller.pauseCurrentLevel();
    }
}

} // namespace Tessaro::Game
