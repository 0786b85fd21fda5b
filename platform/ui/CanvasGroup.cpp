/*
 * Registers a canvas group's settings and setters, and walks up from an object through its parents
 * to learn whether controls there may react.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/SceneObject.h"
#include "platform/serialization/TypeRegistry.h"

namespace Platform {

void CanvasGroup::describe(Serialization::TypeBuilder<CanvasGroup>& type) {
    type.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .operation("setAlpha", &CanvasGroup::setAlpha)
        .operation("setInteractable", &CanvasGroup::setInteractable)
        .operation("setBlocksRaycasts", &CanvasGroup::setBlocksRaycasts);
}

bool CanvasGroup::allowsInteraction(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->parent()) {
        for (const CanvasGroup* group : at->getComponents<CanvasGroup>()) {
            // Disabled groups are skipped. One enabled group that is off decides for the whole
            // branch, so a nearer group cannot switch its controls back on.
            if (group->enabled() && !group->interactable) {
                return false;
            }
        }
    }
    return true;
}

} // namespace Platform
