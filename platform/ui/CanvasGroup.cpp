#include "platform/ui/CanvasGroup.h"

#include "platform/SceneObject.h"

namespace Platform {

bool CanvasGroup::allowsInteraction(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->parent()) {
        for (const CanvasGroup* group : at->getComponents<CanvasGroup>()) {
            if (group->enabled() && !group->interactable) {
                return false;
            }
        }
    }
    return true;
}

} // namespace Platform
