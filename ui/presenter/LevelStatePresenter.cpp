/*
 * Maps the state of the provided level to one of six flags and raises the matching event. A
 * refresh fetches the world and branches on whether it is a level; both branches end in present,
 * which raises exactly one event each time, even if nothing has changed. The two branch methods
 * are also operations, so they can run without a refresh.
 */
#include "ui/presenter/LevelStatePresenter.h"

#include "platform/Log.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/store/Level.h"

namespace Tessaro::UI::Presenter {

namespace S = Platform::Store;

void LevelStatePresenter::describe(Platform::Serialization::TypeBuilder<LevelStatePresenter>& type) {
    type.field("onLevelState", &LevelStatePresenter::onLevelState)
        .field("onNotLevelState", &LevelStatePresenter::onNotLevelState)
        .field("worldProvider", &LevelStatePresenter::worldProvider)
        .field("completed", &LevelStatePresenter::completed)
        .field("ended", &LevelStatePresenter::ended)
        .field("idle", &LevelStatePresenter::idle)
        .field("paused", &LevelStatePresenter::paused)
        .field("running", &LevelStatePresenter::running)
        .field("noLevel", &LevelStatePresenter::noLevel)
        .operation("updateLevelStatePresenting", &LevelStatePresenter::updateLevelStatePresenting)
        .operation("updateNoLevelPresenting", &LevelStatePresenter::updateNoLevelPresenting);
}

void LevelStatePresenter::updatePresenting() {
    S::World* world = worldProvider.require().getWorld();
    presented_ = world;
    // The cast gives null both for a world that is not a level and for no world at all, so both
    // count as no level.
    if (const auto* level = dynamic_cast<const S::Level*>(world)) {
        updateLevelStatePresenting(level->state());
    } else {
        updateNoLevelPresenting();
    }
    presented_ = nullptr;
}

void LevelStatePresenter::updateLevelStatePresenting(S::LevelState state) {
    switch (state) {
    case S::LevelState::Idle:
        return present(idle);
    case S::LevelState::Running:
        return present(running);
    case S::LevelState::Paused:
        return present(paused);
    case S::LevelState::Ended:
        return present(ended);
    case S::LevelState::Completed:
        return present(completed);
    }
    // Reached only by a value outside the five states, which counts as not flagged.
    present(false);
}

void LevelStatePresenter::updateNoLevelPresenting() {
    present(noLevel);
    // presented_ is null when this runs outside a refresh or the provider gave no world; the
    // identifier is then logged as empty.
    Platform::Log::debug("The provided world is not an instance of a Level, World: {}",
                         presented_ ? presented_->identifier() : "");
}

void LevelStatePresenter::present(bool shown) {
    (shown ? getOnLevelState() : getOnNotLevelState()).invoke();
}

} // namespace Tessaro::UI::Presenter
