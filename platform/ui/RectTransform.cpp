#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"

namespace Platform {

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
