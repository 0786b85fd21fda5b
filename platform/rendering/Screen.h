#pragma once

#include <glm/glm.hpp>

namespace Platform {

// The size of what the game draws into, in pixels; the front end (or a test) sets it. Screen
// positions count from the bottom-left corner, y up.
class Screen {
public:
    static glm::vec2 size() { return size_; }
    static void setSize(glm::vec2 pixels) { size_ = pixels; }
    static float aspect() { return size_.y > 0 ? size_.x / size_.y : 1.0f; }

private:
    static inline glm::vec2 size_{1280.0f, 720.0f};
};

} // namespace Platform
