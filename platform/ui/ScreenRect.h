#pragma once

#include <glm/glm.hpp>

#include <algorithm>

namespace Platform {

// A rectangle on the screen in pixels, bottom-left origin like pointer positions.
struct ScreenRect {
    glm::vec2 position{0.0f}; // bottom-left corner
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return position + size; }
    glm::vec2 center() const { return position + size * 0.5f; }
    // Half-open, so two controls that share an edge never both take a press on it.
    bool contains(const glm::vec2& point) const {
        return point.x >= position.x && point.y >= position.y && point.x < position.x + size.x &&
               point.y < position.y + size.y;
    }
    ScreenRect intersection(const ScreenRect& other) const {
        const glm::vec2 low = glm::max(position, other.position);
        const glm::vec2 high = glm::min(max(), other.max());
        return {low, glm::max(high - low, glm::vec2(0.0f))};
    }
    bool isEmpty() const { return size.x <= 0.0f || size.y <= 0.0f; }

    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

} // namespace Platform
