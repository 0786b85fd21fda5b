#include "player/PlayerController.h"

namespace Tessaro::Game::Player {

void PlayerController::freeze() {
    frozen_ = true;
}

void PlayerController::unfreeze() {
    frozen_ = false;
}

void PlayerController::revive() {
    ++reviveCount_;
}

} // namespace Tessaro::Game::Player
