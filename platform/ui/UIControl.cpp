#include "platform/ui/UIControl.h"

#include "platform/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Platform {

bool UIControl::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::allowsInteraction(sceneObject());
}

} // namespace Platform
