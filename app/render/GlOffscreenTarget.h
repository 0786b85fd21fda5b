#pragma once

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Tessaro::App {

// A framebuffer of its own size (colour and depth), so a screenshot does not depend on the size or
// format of the context's default surface.
class GlOffscreenTarget {
public:
    explicit GlOffscreenTarget(glm::ivec2 size);
    ~GlOffscreenTarget();
    GlOffscreenTarget(const GlOffscreenTarget&) = delete;
    GlOffscreenTarget& operator=(const GlOffscreenTarget&) = delete;

    glm::ivec2 size() const { return size_; }
    void bind() const;
    // RGBA, 8 bits a channel, rows from the top down (as image files store them).
    std::vector<std::uint8_t> readPixels() const;

private:
    glm::ivec2 size_;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
};

} // namespace Tessaro::App
