/*
 * Passes a pointer click on to the onClick event while the button is interactable, and drops it
 * otherwise.
 */
#include "platform/ui/Button.h"

#include "platform/serialization/TypeRegistry.h"

namespace Platform {

void Button::describe(Serialization::TypeBuilder<Button>& type) {
    type.field("onClick", &Button::onClick);
}

void Button::onPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        OnClick().invoke();
    }
}

} // namespace Platform
