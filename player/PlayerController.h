#pragma once

#include "library/engine/BehaviourBase.h"

namespace Tessaro::Game::Player {

// The player character's controller, as far as the game flow needs it: the flow freezes it when a
// level ends or pauses, unfreezes it on resume and revives it. Movement and input come with the
// character itself.
class PlayerController : public BehaviourBase {
public:
    void freeze();
    void unfreeze();
    // Counted; putting the character back at its last resting place comes with movement.
    void revive();

    bool isFrozen() const { return frozen_; }
    int reviveCount() const { return reviveCount_; }

private:
    bool frozen_ = false;
    int reviveCount_ = 0;
};

} // namespace Tessaro::Game::Player
