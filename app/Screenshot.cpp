/*
 * Draws engine frames into an offscreen target and writes the last one as a PNG. open makes a
 * hidden window and the GL objects on its context, capture lends them to the engine's render stage
 * while it runs frames, and runScreenshot joins the two with the path checks, the scene start and
 * the moves. The window has to be made first and released last, because the other objects live on
 * its context.
 */
#include "app/Screenshot.h"

#include "app/HeadlessRun.h"
#include "app/render/DriverAllocations.h"
#include "app/render/PngFile.h"
#include "app/render/RenderSystem.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/rendering/Screen.h"
#include "platform/serialization/SceneLoader.h"

#include <cstdlib>
#include <filesystem>

namespace Tessaro::App {

std::unique_ptr<Screenshot> Screenshot::open(glm::ivec2 size, std::string& error, bool gles,
                                             const Platform::ContentSource* content) {
    // The last argument overwrites a value already in the environment, so a driver chosen there
    // does not apply.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The constructor is private, out of make_unique's reach.
    std::unique_ptr<Screenshot> made(new Screenshot());
    // The window only carries the context; frames go to the target, so its own surface stays small.
    made->window_ = SdlGlWindow::open({.title = "Tessaro",
                                       .size = {16, 16},
                                       .visible = false,
                                       .vsync = false,
                                       .needsDisplay = false,
                                       .samples = 0,
                                       .gles = gles},
                                      error);
    if (!made->window_) {
        return nullptr;
    }
    try {
        const DriverAllocations driver;
        made->renderer_ = std::make_unique<GlRenderer>();
        made->ui_ = content ? std::make_unique<UiRenderer>(*content) : std::make_unique<UiRenderer>();
        made->target_ = std::make_unique<GlOffscreenTarget>(size);
    } catch (const std::exception& failure) {
        error = failure.what();
        // Returning destroys made, whose destructor releases whatever was created before the
        // failure.
        return nullptr;
    }
    return made;
}

// Also runs for a half-built object from open, where resetting an empty pointer does nothing.
Screenshot::~Screenshot() {
    // GL objects go while their context is still current.
    target_.reset();
    ui_.reset();
    renderer_.reset();
    window_.reset();
}

Image Screenshot::capture(Platform::Engine& engine, int frames, float frameSeconds) {
    RenderSystem& stage = RenderSystem::of(engine);
    // Set before any frame runs, so code that reads the screen size sees the picture's.
    Platform::Screen::setSize(target_->size());
    target_->bind();
    stage.attach(renderer_.get(), target_->size());
    stage.attachOverlay(ui_.get());
    try {
        // A quit request ends the run early, and the picture is then the last frame drawn before
        // it.
        for (int i = 0; i < frames && !engine.application().quitRequested(); ++i) {
            engine.runFrame(frameSeconds);
        }
    } catch (...) {
        // The stage holds plain pointers to the renderers this object owns, so it must let go of
        // them on the failing path as well.
        stage.detach();
        throw;
    }
    stage.detach();
    RenderStats stats = renderer_->stats();
    // The two renderers count separately: 40 calls for the scene and 5 for the interface are
    // reported as 45.
    stats.drawCalls += ui_->drawCalls();
    return {target_->size(), target_->readPixels(), stats};
}

int runScreenshot(Platform::Engine& engine, const ScreenshotOptions& options) {
    const std::filesystem::path folder = options.out.parent_path();
    std::error_code ignored;
    // A bare name such as shot.png has an empty parent path and means the current folder, so there
    // is nothing to check.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
        Platform::Log::error("Cannot write {}: there is no folder {}", options.out.string(), folder.string());
        return 1;
    }
    if (std::filesystem::is_directory(options.out, ignored)) {
        Platform::Log::error("Cannot write {}: it is a folder; --out names the PNG file", options.out.string());
        return 1;
    }
    std::string error;
    // Opened before the scene starts, so a machine without a context fails before any scene work.
    std::unique_ptr<Screenshot> screenshot = Screenshot::open(options.size, error, false, &engine.content().content());
    if (!screenshot) {
        Platform::Log::error("Cannot take a screenshot: no OpenGL context ({})", error);
        return 1;
    }
    if (const int failed = startScene(engine, options.scene); failed != 0) {
        return failed;
    }
    if (!options.moves.empty()) {
        // The stage is attached only inside capture, so these frames are not drawn into the
        // picture's target.
        playMoves(engine, options.moves, options.frameSeconds);
    }
    const Image image = screenshot->capture(engine, options.frames, options.frameSeconds);
    engine.application().notifyQuit();
    if (!PngFile::write(options.out, image.size, image.rgba)) {
        Platform::Log::error("Cannot write {}", options.out.string());
        return 1;
    }
    Platform::Log::info("Wrote {} ({}x{}, {} draw calls) of scene \"{}\"", options.out.string(), image.size.x,
                        image.size.y, image.stats.drawCalls, options.scene);
    return 0;
}

} // namespace Tessaro::App
