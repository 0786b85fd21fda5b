#pragma once

#include "library/engine/BehaviourBase.h"

namespace Tessaro::Game::Player {

// Kills the player when scene events tell it to.
class PlayerKiller : public BehaviourBase {
public:
    void killPlayer();
};

} // namespace Tessaro::Game::Player
