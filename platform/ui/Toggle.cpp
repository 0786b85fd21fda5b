/*
 * Keeps an on/off state, the visibility of its mark and its listeners in step: clicks and calls
 * both end in setIsOn, which does nothing when the state is already right.
 */
#include "platform/ui/Toggle.h"

#include "platform/serialization/TypeRegistry.h"
#include "platform/ui/Graphic.h"

namespace Platform {

void Toggle::describe(Serialization::TypeBuilder<Toggle>& type) {
    type.field("isOn", &Toggle::isOn)
        .field("onValueChanged", &Toggle::onValueChanged)
        .field("graphic", &Toggle::graphic)
        .operation("setIsOn", &Toggle::setIsOn)
        .operation("toggle", &Toggle::toggle);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn) {
        return;
    }
    // State and mark change before the event, so listeners see the new state.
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
