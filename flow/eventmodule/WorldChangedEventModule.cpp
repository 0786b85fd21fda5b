/*
 * Forwards the controller's world changes as raises of this module. The handler attached at
 * creation lets a change through if the provider, asked at that moment, names the reported world.
 */
#include "flow/eventmodule/WorldChangedEventModule.h"

#include "flow/GameController.h"
#include "flow/eventmodule/GuardedListener.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game::EventModule {

void WorldChangedEventModule::describe(Platform::Serialization::TypeBuilder<WorldChangedEventModule>& type) {
    type.field("worldProvider", &WorldChangedEventModule::worldProvider)
        .field("worldIndependent", &WorldChangedEventModule::worldIndependent);
}

void WorldChangedEventModule::onCreate() {
    listener_ = Tessaro::EventModule::addGuardedListener(
        GameController::onWorldChanged, *this, "onWorldChanged", [this](Platform::Store::World& reported) {
            // The order matters: worldIndependent skips require(), which an unset worldProvider
            // would make fail on every world change, leaving the module silent.
            if (worldIndependent || worldProvider.require().names(&reported)) {
                raise();
            }
        });
}

} // namespace Tessaro::Game::EventModule
