/*
 * Forwards the controller's reports of loaded worlds as raises of this module, through a guarded
 * handler that is attached at creation and reads the fields on each report.
 */
#include "flow/eventmodule/WorldLoadedEventModule.h"

#include "flow/GameController.h"
#include "flow/eventmodule/GuardedListener.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game::EventModule {

void WorldLoadedEventModule::describe(Platform::Serialization::TypeBuilder<WorldLoadedEventModule>& type) {
    type.field("worldProvider", &WorldLoadedEventModule::worldProvider)
        .field("worldIndependent", &WorldLoadedEventModule::worldIndependent);
}

void WorldLoadedEventModule::onCreate() {
    listener_ = Tessaro::EventModule::addGuardedListener(
        GameController::onWorldLoaded, *this, "onWorldLoaded", [this](Platform::Store::World& reported) {
            // names() compares identifiers, so the provider need not return the same object as the
            // one reported. With worldIndependent it is not asked at all.
            if (worldIndependent || worldProvider.require().names(&reported)) {
                raise();
            }
        });
}

} // namespace Tessaro::Game::EventModule
