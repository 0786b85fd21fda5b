#pragma once

#include "platform/Component.h"

#include <glm/glm.hpp>

namespace Platform {

// A user-interface control's area on the screen (pixels, bottom-left origin). Pointer presses
// inside it go to its object before anything in the world; the later control wins an overlap.
class UIHitRect : public Component {
public:
    glm::vec4 rect{0.0f}; // x, y, width, height
    bool raycastTarget = true;

    bool contains(const glm::vec2& point) const {
        return point.x >= rect.x && point.x <= rect.x + rect.z && point.y >= rect.y && point.y <= rect.y + rect.w;
    }
};

} // namespace Platform
