/*
 * Turns press and unpress calls into single state changes: a call that matches the current state
 * does nothing.
 */
#include "elements/ActionButton.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void ActionButton::describe(Platform::Serialization::TypeBuilder<ActionButton>& type) {
    type.field("onPressed", &ActionButton::onPressed)
        .field("onUnpressed", &ActionButton::onUnpressed)
        .operation("press", &ActionButton::press)
        .operation("unpress", &ActionButton::unpress);
}

void ActionButton::press() {
    if (!pressed) {
        // The hook still sees the old state, while listeners see the new one, so a listener that
        // calls press again changes nothing.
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
