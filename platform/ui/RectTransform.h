#pragma once

#include "platform/Component.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/ScreenRect.h"

#include <glm/glm.hpp>

namespace Platform {

// Where a user-interface object sits inside its parent's rectangle. The anchors are fractions of
// the parent's rectangle (equal anchors make a point, different ones a stretch); size is added to
// the anchors' span and offset moves the pivot away from its place between the anchors. Size and
// offset are in canvas units, scaled to pixels by the canvas. An object below a canvas without one
// fills its parent's rectangle.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f}; // the point of the rectangle that offset places, in fractions of its size
    glm::vec2 size{100.0f};
    glm::vec2 offset{0.0f};

    static void describe(Serialization::TypeBuilder<RectTransform>& type);

    // This rectangle inside the parent's, both in pixels.
    ScreenRect resolve(const ScreenRect& parent, float scale) const;
    // The rectangle on the screen now, laid out from the nearest canvas above.
    ScreenRect screenRect() const;
};

} // namespace Platform
