/*
 * Moves a level between its states, raising an event only once the new state is set, and hands the
 * ending to the owning ProgressStore.
 */
#include "platform/store/Level.h"

#include "platform/store/ProgressStore.h"

namespace Platform::Store {

bool Level::start() {
    ProgressStore& owner = store();
    if (state_ == LevelState::Running || !canStart()) {
        return false;
    }
    // Must be read before state_ is overwritten; it decides whether this is a new play.
    const bool resuming = state_ == LevelState::Paused;
    state_ = LevelState::Running;
    if (!resuming) {
        // A new play counts from nothing, whatever a count after the last end left behind.
        for (const auto& score : scores()) {
            score->setTempScore(score->startValue());
        }
        // Listeners find the level Running and its scores already reset.
        owner.levelStarted.raise(*this);
    }
    return true;
}

bool Level::pause() {
    ProgressStore& owner = store();
    if (state_ != LevelState::Running) {
        return false;
    }
    state_ = LevelState::Paused;
    owner.levelPaused.raise(*this);
    return true;
}

bool Level::end(bool completed) {
    ProgressStore& owner = store();
    if (!isUnderWay()) {
        return false;
    }
    owner.endLevel(*this, completed);
    return true;
}

} // namespace Platform::Store
