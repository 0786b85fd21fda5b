#pragma once

#include "app/SdlGlWindow.h"
#include "app/render/GlOffscreenTarget.h"
#include "app/render/GlRenderer.h"
#include "app/render/UiRenderer.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Engine;
}

namespace Tessaro::App {

// The largest side of a picture: past any screen, and within the frame buffers drivers give.
constexpr int MaxScreenshotSide = 8192;

struct ScreenshotOptions {
    std::string scene = "Empty";
    int frames = 1;
    glm::ivec2 size{640, 360};
    std::filesystem::path out;
    float frameSeconds = 1.0f / 60.0f;
    // Played headless before the picture, as `play --headless --moves` does.
    std::vector<std::string> moves;
};

struct Image {
    glm::ivec2 size{0, 0};
    std::vector<std::uint8_t> rgba; // rows from the top down
    RenderStats stats;              // of the frame in the image, the user interface's draw calls included
};

// Frames drawn without a display: SDL's offscreen video driver (chosen before SDL starts video)
// gives a hidden window with an EGL context, and the frames go into a framebuffer of the asked size.
class Screenshot {
public:
    // Empty, with the reason in error, when no OpenGL context can be had on this machine. A GLES 3.0
    // context, as on phones, when asked. Texts use the font of the content given, else of the
    // content installed with the program.
    static std::unique_ptr<Screenshot> open(glm::ivec2 size, std::string& error, bool gles = false,
                                            const Platform::ContentSource* content = nullptr);
    ~Screenshot();

    // Runs the frames with the engine's render stage drawing here, and returns the last one drawn.
    Image capture(Platform::Engine& engine, int frames, float frameSeconds = 1.0f / 60.0f);

private:
    Screenshot() = default;
    std::unique_ptr<SdlGlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<GlOffscreenTarget> target_;
};

// `tessaro screenshot`: loads the scene, runs the frames headless and writes the last as a PNG.
// Returns the process exit code: 1, said why, when the picture cannot be taken or written (a
// missing folder for it is found before the scene runs).
int runScreenshot(Platform::Engine& engine, const ScreenshotOptions& options);

} // namespace Tessaro::App
