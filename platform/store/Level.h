#pragma once

#include "platform/store/LevelState.h"
#include "platform/store/World.h"

namespace Platform::Store {

// A world that is played: started, paused and ended. Each operation answers whether it acted;
// one whose precondition does not hold does nothing.
class Level : public World {
public:
    using World::World;

    LevelState state() const { return state_; }
    // Running or paused: the states a level can be ended from, and whose scores its end settles.
    bool isUnderWay() const { return state_ == LevelState::Running || state_ == LevelState::Paused; }
    bool isLevel() const override { return true; }

    // Refused while Running or while the gate is closed. A start from any state but Paused puts
    // every temporary score back to its start value and raises level-started; resuming from
    // Paused does neither, so per-level resets do not run again.
    bool start();
    // Only from Running.
    bool pause();
    // Only from Running or Paused. Resets every score (committing when completed); completed, the
    // level counts as completed and opens the gates waiting for it, in one transaction.
    bool end(bool completed);

private:
    friend class ProgressStore;
    LevelState state_ = LevelState::Idle;
};

} // namespace Platform::Store
