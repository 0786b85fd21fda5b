/*
 * Starts SDL's video and makes a window with an OpenGL context, trying first with the samples
 * asked for and then without any. Each call of create is one whole attempt that begins by clearing
 * what the last one left, so open can repeat it on the same object. The checks that need a live
 * context, its version and vsync, come last. When a step fails after the object is made, its
 * destructor cleans up.
 */
#include "app/SdlGlWindow.h"

#include "app/render/DriverAllocations.h"
#include "platform/Log.h"

#include <epoxy/gl.h>

namespace Tessaro::App {

std::unique_ptr<SdlGlWindow> SdlGlWindow::open(const GlWindowOptions& options, std::string& error) {
#ifdef __linux__
    // A desktop session names its display in the environment. Without one, SDL would try every
    // driver (some write to the terminal as they fail) only to end on a display-less one. A
    // driver chosen with SDL_VIDEODRIVER (a console's kmsdrm) is still tried.
    if (options.needsDisplay && !SDL_GetHint(SDL_HINT_VIDEODRIVER) && !SDL_getenv("DISPLAY") &&
        !SDL_getenv("WAYLAND_DISPLAY")) {
        error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
#endif
    // Declared before the window object, so on a failed return it outlives the window's teardown.
    const DriverAllocations driver;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlGlWindow> made(new SdlGlWindow());
    // The driver name can be null, which std::string must not be built from.
    const std::string driverName = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (options.needsDisplay && (driverName == "offscreen" || driverName == "dummy")) {
        error = "no display, only SDL's " + driverName + " video driver starts";
        return nullptr;
    }
    if (!made->create(options, options.samples, error)) {
        // With no samples asked for, the first attempt was already the plain one, and a second
        // would only repeat it.
        if (options.samples <= 0) {
            return nullptr; // the destructor gives the subsystem back
        }
        Platform::Log::debug("No {}x multisampling ({}); the window is drawn without", options.samples, error);
        if (!made->create(options, 0, error)) {
            return nullptr;
        }
    }
    // epoxy gives the version as ten times the major number plus the minor, so 3.3 is 33 and GLES
    // 3.0 is 30.
    const int least = options.gles ? 30 : 33;
    if (epoxy_gl_version() < least) {
        error = "the OpenGL context is older than " + std::string(options.gles ? "GLES 3.0" : "3.3");
        return nullptr;
    }
    // A driver that refuses vsync costs only the vsync; the window is still returned.
    if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) {
        Platform::Log::debug("No vsync: {}", SDL_GetError());
    }
    Platform::Log::debug("OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                         reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return made;
}

bool SdlGlWindow::create(const GlWindowOptions& options, int samples, std::string& error) {
    // The context goes before the window it was made for, and both pointers are cleared so that a
    // failure further down leaves the destructor nothing to free twice.
    if (context_) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must all be
    // set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The attributes outlast a failed attempt, so zero is written explicitly; otherwise the retry
    // without multisampling would ask for the earlier samples again.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                               options.size.y, flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL ") + (options.gles ? "ES 3.0" : "3.3 core") + " context: " + SDL_GetError();
        return false;
    }
    if (samples > 0) {
        int granted = 0;
        // The driver may grant another number than was asked for, so the log gives what the
        // context really has.
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &granted);
        Platform::Log::debug("Window drawn with {}x multisampling", granted);
    }
    return true;
}

SdlGlWindow::~SdlGlWindow() {
    const DriverAllocations driver;
    // Either handle can still be null here, when open gave up before create had made both.
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlGlWindow::drawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlGlWindow::windowSize() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

} // namespace Tessaro::App
