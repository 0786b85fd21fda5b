#pragma once

#include "app/render/GlOffscreenTarget.h"

#include <glm/glm.hpp>

#include <memory>

namespace Tessaro::App {

// Where a window's frames are drawn: a target with the quality settings' multisampling, resolved
// onto the window's own single-sampled surface at the end of each frame. A window's samples are fixed
// when it is made; the player's setting can change at any time, and so can the size. Needs the
// window's OpenGL context current for its whole life.
class WindowSurface {
public:
    // Binds the target for the frame, made anew when the size or the samples asked for changed.
    void begin(glm::ivec2 size, int samples);
    // Resolves the frame onto the window's surface (framebuffer 0), which stays bound.
    void end();
    // Of the target drawn into, as the driver granted them (0 before the first frame).
    int samples() const { return target_ ? target_->samples() : 0; }

private:
    std::unique_ptr<GlOffscreenTarget> target_;
    int asked_ = -1;
};

} // namespace Tessaro::App
