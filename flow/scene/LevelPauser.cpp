/*
 * Passes a pause request on to the controller only while the current level is in the Running
 * state, so a press without a level, or on one already paused or ended, changes nothing.
 */
#include "flow/scene/LevelPauser.h"

#include "flow/GameController.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void LevelPauser::describe(Platform::Serialization::TypeBuilder<LevelPauser>& type) {
    type.operation("pauseLevel", &LevelPauser::pauseLevel);
}

void LevelPauser::pauseLevel() {
    GameController& controller = GameController::getInstance();
    const Platform::Store::Level* level = controller.getCurrentLevel();
    if (level && level->state() == Platform::Store::LevelState::Running) {
        controller.pauseCurrentLevel();
    }
}

} // namespace Tessaro::Game
