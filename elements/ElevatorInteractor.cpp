/*
 * Maps holding to raise and release to sink; the elevator itself decides whether a request
 * applies.
 */
#include "elements/ElevatorInteractor.h"

namespace Tessaro::Game {

void ElevatorInteractor::onHeld() {
    Adapted().raise();
}

void ElevatorInteractor::onReleased() {
    Adapted().sink();
}

} // namespace Tessaro::Game
