#pragma once

#include <SDL.h>
#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace Tessaro::App {

struct GlWindowOptions {
    std::string title = "Tessaro";
    glm::ivec2 size{1280, 720};
    // A hidden window still gives a context (screenshots through the offscreen video driver).
    bool visible = true;
    bool vsync = true;
    // Refuse SDL's display-less drivers, which it falls back to on its own when nothing else starts:
    // a window nobody can see would run until killed.
    bool needsDisplay = true;
    // Multisampled anti-aliasing of the window's own surface; a driver that refuses gets none.
    int samples = 4;
    // A GLES 3.0 context in place of desktop GL 3.3 core, as phones have.
    bool gles = false;
};

// An SDL window with an OpenGL 3.3 core (or GLES 3.0) context made current on it; owns SDL's video
// subsystem for its life.
class SdlGlWindow {
public:
    // Empty, with the reason in error, when there is no display or no such context.
    static std::unique_ptr<SdlGlWindow> open(const GlWindowOptions& options, std::string& error);
    ~SdlGlWindow();
    SdlGlWindow(const SdlGlWindow&) = delete;
    SdlGlWindow& operator=(const SdlGlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    // Pixels of the drawable surface; larger than windowSize on high-density displays.
    glm::ivec2 drawableSize() const;
    // The window in the units of SDL's mouse positions.
    glm::ivec2 windowSize() const;
    void swap() { SDL_GL_SwapWindow(window_); }

private:
    SdlGlWindow() = default;
    bool create(const GlWindowOptions& options, int samples, std::string& error);
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

} // namespace Tessaro::App
