/*
 * Renders into a framebuffer of renderbuffers and hands the picture back as bytes. Multisampled
 * storage cannot be read with glReadPixels directly, so a second, single-sampled framebuffer is
 * made beside it and readPixels blits into that first; without samples the drawn one is read
 * straight. Construction, bind and readPixels all end with the drawn framebuffer bound for both
 * drawing and reading, so drawing can go on after a read.
 */
#include "app/render/GlOffscreenTarget.h"

#include "app/render/DriverAllocations.h"
#include "platform/Errors.h"

#include <algorithm>
#include <string>

namespace Tessaro::App {

namespace {

// A framebuffer with a colour and, when asked, a depth renderbuffer; the names go out first, so that
// they are released even when the driver refuses the combination.
void makeFramebuffer(glm::ivec2 size, int samples, GLuint& framebuffer, GLuint& color, GLuint* depth) {
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    // Zero samples gives plain storage, so this one call serves both the drawn and the resolved
    // framebuffer.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (depth) {
        glGenRenderbuffers(1, depth);
        glBindRenderbuffer(GL_RENDERBUFFER, *depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, *depth);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw Platform::InvalidOperationException("offscreen framebuffer of " + std::to_string(size.x) + "x" +
                                                  std::to_string(size.y) + " with " + std::to_string(samples) +
                                                  " samples is incomplete (status " + std::to_string(status) + ")");
    }
}

} // namespace

GlOffscreenTarget::GlOffscreenTarget(glm::ivec2 size, int samples) : size_(size) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // If the driver allows 8, asking for 16 gives 8 and asking for -1 gives 0.
    samples_ = std::clamp(samples, 0, static_cast<int>(most));
    if (samples_ == 1) {
        samples_ = 0;
    }
    try {
        makeFramebuffer(size, samples_, framebuffer_, color_, &depth_);
        if (samples_ > 0) {
            // No depth here, as only colour is resolved.
            makeFramebuffer(size, 0, resolved_, resolvedColor_, nullptr);
        }
    } catch (...) {
        // The destructor does not run when a constructor throws, so whatever was made so far is
        // freed here.
        release();
        throw;
    }
    // Making the resolved framebuffer left that one bound.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

GlOffscreenTarget::~GlOffscreenTarget() {
    release();
}

void GlOffscreenTarget::release() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Zero names are skipped by GL.
    glDeleteRenderbuffers(1, &resolvedColor_);
    glDeleteFramebuffers(1, &resolved_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteFramebuffers(1, &framebuffer_);
}

void GlOffscreenTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

std::vector<std::uint8_t> GlOffscreenTarget::readPixels() const {
    const DriverAllocations driver; // the first resolve makes the driver's blit shaders
    const size_t row = static_cast<size_t>(size_.x) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<size_t>(size_.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    if (resolved_) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
        // The scissor test clips blits too: a rectangle left on would cut the copy. It stays off
        // afterwards.
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
    }
    // Rows must be packed as the vector is sized: under an alignment of 8, a row of 3 pixels (12
    // bytes) would take 16 and run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // GL counts rows from the bottom.
    for (size_t top = 0, bottom = static_cast<size_t>(size_.y) - 1; top < bottom; ++top, --bottom) {
        // Of 5 rows, 0 swaps with 4 and 1 with 3, while 2 stays.
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    }
    return pixels;
}

} // namespace Tessaro::App
