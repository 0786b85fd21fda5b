/*
 * Compares the controller's mode with gameMode on each call and goes either in or back. It acts on
 * the mode found then, so a change made elsewhere in between is respected.
 */
#include "flow/scene/GameModeSwitcher.h"

#include "flow/GameController.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void GameModeSwitcher::describe(Platform::Serialization::TypeBuilder<GameModeSwitcher>& type) {
    type.field("gameMode", &GameModeSwitcher::gameMode)
        .field("defaultReturnMode", &GameModeSwitcher::defaultReturnMode)
        .operation("switchLevelMode", &GameModeSwitcher::switchLevelMode);
}

void GameModeSwitcher::switchLevelMode() {
    GameController& controller = GameController::getInstance();
    if (controller.getGameMode() == gameMode) {
        controller.setGameMode(defaultReturnMode);
    } else {
        // Must be read before the mode is set; afterwards it would be gameMode itself, and the
        // next call would have no way back.
        defaultReturnMode = controller.getGameMode();
        controller.setGameMode(gameMode);
    }
}

} // namespace Tessaro::Game
