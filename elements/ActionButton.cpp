#include "elements/ActionButton.h"

namespace Tessaro::Game {

void ActionButton::press() {
    if (!pressed) {
        onPressing();
        pressed = true;
        OnPressed().invoke();
    }
}

void ActionButton::unpress() {
    if (pressed) {
        onUnpressing();
        pressed = false;
        OnUnpressed().invoke();
    }
}

} // namespace Tessaro::Game
