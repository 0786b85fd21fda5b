/*
 * Forwards the controller's reports of loaded levels as raises of this module. The handler is
 * attached at creation, and the guard around it keeps a failing provider lookup from disturbing
 * the controller's other listeners.
 */
#include "flow/eventmodule/LevelLoadedEventModule.h"

#include "flow/GameController.h"
#include "flow/eventmodule/GuardedListener.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game::EventModule {

void LevelLoadedEventModule::describe(Platform::Serialization::TypeBuilder<LevelLoadedEventModule>& type) {
    type.field("worldProvider", &LevelLoadedEventModule::worldProvider)
        .field("levelIndependent", &LevelLoadedEventModule::levelIndependent);
}

void LevelLoadedEventModule::onCreate() {
    listener_ = Tessaro::EventModule::addGuardedListener(
        GameController::onLevelLoaded, *this, "onLevelLoaded", [this](Platform::Store::Level& reported) {
            // The provider is asked at the time of the event and only when levelIndependent is
            // clear, so it may stay unset when that flag is set.
            if (levelIndependent || worldProvider.require().names(&reported)) {
                raise();
            }
        });
}

} // namespace Tessaro::Game::EventModule
