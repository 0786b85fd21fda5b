/*
 * Hands the mode set in the scene data to the game controller whenever the operation is called,
 * whichever mode is active at the time.
 */
#include "flow/scene/GameModeSetter.h"

#include "flow/GameController.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void GameModeSetter::describe(Platform::Serialization::TypeBuilder<GameModeSetter>& type) {
    type.field("gameMode", &GameModeSetter::gameMode).operation("setLevelMode", &GameModeSetter::setLevelMode);
}

void GameModeSetter::setLevelMode() {
    GameController::getInstance().setGameMode(gameMode);
}

} // namespace Tessaro::Game
