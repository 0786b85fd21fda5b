/*
 * Forwards the controller's level changes as raises of this module, filtered by a provider that is
 * asked anew on each change, so the level it names may differ from one event to the next.
 */
#include "flow/eventmodule/LevelChangedEventModule.h"

#include "flow/GameController.h"
#include "flow/eventmodule/GuardedListener.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game::EventModule {

void LevelChangedEventModule::describe(Platform::Serialization::TypeBuilder<LevelChangedEventModule>& type) {
    type.field("worldProvider", &LevelChangedEventModule::worldProvider)
        .field("levelIndependent", &LevelChangedEventModule::levelIndependent);
}

void LevelChangedEventModule::onCreate() {
    listener_ = Tessaro::EventModule::addGuardedListener(
        GameController::onLevelChanged, *this, "onLevelChanged", [this](Platform::Store::Level& reported) {
            // levelIndependent is tested first, so a module that has it set never calls require()
            // and works with worldProvider left unset.
            if (levelIndependent || worldProvider.require().names(&reported)) {
                raise();
            }
        });
}

} // namespace Tessaro::Game::EventModule
