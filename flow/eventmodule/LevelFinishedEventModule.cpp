/*
 * Forwards the controller's finished levels as raises of this module. The handler added at
 * creation passes the level and its outcome to onLevelFinished, which filters first by level and
 * then by outcome.
 */
#include "flow/eventmodule/LevelFinishedEventModule.h"

#include "flow/GameController.h"
#include "flow/eventmodule/GuardedListener.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game::EventModule {

void LevelFinishedEventModule::describe(Platform::Serialization::TypeBuilder<LevelFinishedEventModule>& type) {
    type.field("worldProvider", &LevelFinishedEventModule::worldProvider)
        .field("onlyCompleted", &LevelFinishedEventModule::onlyCompleted)
        .field("onlyNotCompleted", &LevelFinishedEventModule::onlyNotCompleted)
        .field("levelIndependent", &LevelFinishedEventModule::levelIndependent);
}

void LevelFinishedEventModule::onCreate() {
    listener_ = Tessaro::EventModule::addGuardedListener(
        GameController::onLevelFinished, *this, "onLevelFinished",
        [this](Platform::Store::Level& level, bool completed) { onLevelFinished(level, completed); });
}

void LevelFinishedEventModule::onLevelFinished(Platform::Store::Level& level, bool completed) {
    // The provider is needed only without levelIndependent; the short circuit keeps require() from
    // running otherwise.
    if (!levelIndependent && !worldProvider.require().names(&level)) {
        return;
    }
    // Equal flags, both clear or both set, mean no choice of outcome. With onlyCompleted alone,
    // either is false, so a finish with completed false matches neither remaining case and nothing
    // is raised.
    const bool either = onlyCompleted == onlyNotCompleted;
    if (either || (onlyCompleted && completed) || (onlyNotCompleted && !completed)) {
        raise();
    }
}

} // namespace Tessaro::Game::EventModule
