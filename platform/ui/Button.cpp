#include "platform/ui/Button.h"

namespace Platform {

void Button::onPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        OnClick().invoke();
    }
}

} // namespace Platform
