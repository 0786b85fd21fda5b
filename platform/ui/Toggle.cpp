#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace Platform {

void Toggle::setIsOn(bool on) {
    if (on == isOn) {
        return;
    }
    isOn = on;
    showState();
    OnValueChanged().invoke(isOn);
}

void Toggle::onPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        toggle();
    }
}

void Toggle::showState() {
    if (Graphic* mark = graphic.get()) {
        mark->setEnabled(isOn);
    }
}

} // namespace Platform
