/*
 * Answers whether a control may act now, asking its own flag, then its activation, then the canvas
 * groups, and stopping at the first that refuses.
 */
#include "platform/ui/UIControl.h"

#include "platform/SceneObject.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"

namespace Platform {

void UIControl::describe(Serialization::TypeBuilder<UIControl>& type) {
    type.abstractType()
        .field("interactable", &UIControl::interactable)
        .operation("setInteractable", &UIControl::setInteractable);
}

bool UIControl::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::allowsInteraction(sceneObject());
}

} // namespace Platform
