/*
 * Passes the base's held and released callbacks on to the adapted button.
 */
#include "elements/ActionButtonInteractor.h"

namespace Tessaro::Game {

void ActionButtonInteractor::onHeld() {
    Adapted().press();
}

void ActionButtonInteractor::onReleased() {
    Adapted().unpress();
}

} // namespace Tessaro::Game
