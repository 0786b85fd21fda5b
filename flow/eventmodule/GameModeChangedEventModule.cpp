/*
 * Turns the controller's game mode changes into raises of this module. Starting the module puts a
 * guarded handler on the controller's static event, and the handler weighs the new mode against
 * the described fields on every change.
 */
#include "flow/eventmodule/GameModeChangedEventModule.h"

#include "flow/GameController.h"
#include "flow/eventmodule/GuardedListener.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game::EventModule {

void GameModeChangedEventModule::describe(Platform::Serialization::TypeBuilder<GameModeChangedEventModule>& type) {
    type.field("inverse", &GameModeChangedEventModule::inverse)
        .field("gameModeIndependent", &GameModeChangedEventModule::gameModeIndependent)
        .field("gameMode", &GameModeChangedEventModule::gameMode);
}

void GameModeChangedEventModule::onStart() {
    listener_ = Tessaro::EventModule::addGuardedListener(GameController::onGameModeChanged, *this, "onGameModeChanged",
                                                         [this](GameModes, GameModes next) {
                                                             // The != works as an exclusive or. With gameMode
                                                             // Play and inverse set, a change to Play gives true
                                                             // != true and stays silent, while a change to
                                                             // another mode gives false != true and raises.
                                                             if (gameModeIndependent || (next == gameMode) != inverse) {
                                                                 raise();
                                                             }
                                                         });
}

} // namespace Tessaro::Game::EventModule
