/*
 * Draws each frame into an offscreen target, then copies it onto the window; begin comes before
 * the drawing and end after it.
 */
#include "app/WindowSurface.h"

#include "app/render/DriverAllocations.h"

namespace Tessaro::App {

void WindowSurface::begin(glm::ivec2 size, int samples) {
    const DriverAllocations driver; // the driver's own blocks for the framebuffers
    // Compared with the samples asked for, not those granted: a driver granting fewer would
    // otherwise force a new target every frame.
    if (!target_ || target_->size() != size || asked_ != samples) {
        target_.reset();
        target_ = std::make_unique<GlOffscreenTarget>(size, samples);
        asked_ = samples;
    }
    target_->bind();
}

void WindowSurface::end() {
    if (!target_) {
        return;
    }
    const glm::ivec2 size = target_->size();
    target_->bind(); // read from it
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace Tessaro::App
