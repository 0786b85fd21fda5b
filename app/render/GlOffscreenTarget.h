#pragma once

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Tessaro::App {

// A framebuffer of its own size (colour and depth), so a screenshot does not depend on the size or
// format of the context's default surface. Drawn multisampled (as many samples as asked and the
// driver allows); reading resolves the samples into a plain image first.
class GlOffscreenTarget {
public:
    explicit GlOffscreenTarget(glm::ivec2 size, int samples = 4);
    ~GlOffscreenTarget();
    GlOffscreenTarget(const GlOffscreenTarget&) = delete;
    GlOffscreenTarget& operator=(const GlOffscreenTarget&) = delete;

    glm::ivec2 size() const { return size_; }
    // 0 when the target is not multisampled.
    int samples() const { return samples_; }
    void bind() const;
    // RGBA, 8 bits a channel, rows from the top down (as image files store them).
    std::vector<std::uint8_t> readPixels() const;

private:
    void release();

    glm::ivec2 size_;
    int samples_ = 0;
    GLuint framebuffer_ = 0; // drawn into
    GLuint color_ = 0;
    GLuint depth_ = 0;
    GLuint resolved_ = 0; // single-sampled copy read back; only when multisampled
    GLuint resolvedColor_ = 0;
};

} // namespace Tessaro::App
