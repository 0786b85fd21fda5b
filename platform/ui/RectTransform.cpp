/*
 * Places a rectangle inside its parent's from anchors, pivot, size and offset; screenRect leaves
 * the walk up to the canvas to Canvas.
 */
#include "platform/ui/RectTransform.h"

#include "platform/serialization/TypeRegistry.h"
#include "platform/ui/Canvas.h"

namespace Platform {

void RectTransform::describe(Serialization::TypeBuilder<RectTransform>& type) {
    type.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("size", &RectTransform::size)
        .field("offset", &RectTransform::offset);
}

// In a parent 200 wide at 0, with anchors and pivot 0.5, size 100, offset 10 and scale 1, the
// pivot lands at 110 and the left edge at 60.
ScreenRect RectTransform::resolve(const ScreenRect& parent, float scale) const {
    const glm::vec2 low = parent.position + anchorMin * parent.size;
    const glm::vec2 span = (anchorMax - anchorMin) * parent.size;
    const glm::vec2 pixels = span + size * scale;
    const glm::vec2 pivotAt = low + span * pivot + offset * scale;
    return {pivotAt - pixels * pivot, pixels};
}

ScreenRect RectTransform::screenRect() const {
    return Canvas::screenRectOf(sceneObject());
}

} // namespace Platform
