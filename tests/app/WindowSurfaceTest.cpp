/*
 * Checks that what is drawn between a surface's begin and end arrives in the window's own
 * framebuffer, with and without multisampling. One surface goes through several sample counts in
 * turn, and a pixel is read back from the window after each frame.
 */
#include "app/WindowSurface.h"
#include "app/SdlGlWindow.h"
#include "app/render/DriverAllocations.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {

using Tessaro::App::WindowSurface;

// A window on SDL's offscreen driver, single-sampled as the game opens it.
class WindowSurfaceTest : public ::testing::Test {
protected:
    std::unique_ptr<Tessaro::App::SdlGlWindow> window;

    void SetUp() override {
        // Set before the window is opened, since SDL picks its video driver when its video part
        // starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        Tessaro::App::GlWindowOptions options;
        options.size = {32, 32};
        options.visible = false;
        options.vsync = false;
        options.needsDisplay = false;
        options.samples = 0;
        window = Tessaro::App::SdlGlWindow::open(options, error);
        if (!window) {
            GTEST_SKIP() << "No OpenGL context can be created on this machine: " << error;
        }
    }
    void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }

    static std::array<std::uint8_t, 4> windowPixel() {
        std::array<std::uint8_t, 4> pixel{};
        // Framebuffer 0 is the window itself, so the read does not depend on what end left bound.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(8, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }
};

TEST_F(WindowSurfaceTest, FramesReachTheWindowWithTheSamplesTheSettingsAskFor) {
    const Tessaro::App::DriverAllocations driver; // the GL driver keeps blocks of its own
    const glm::ivec2 size = window->drawableSize();
    WindowSurface surface;
    for (const int samples : {4, 0, 2}) {
        surface.begin(size, samples);
        // Only multisampling on or off is compared, as a driver may give another count than the
        // one asked for.
        EXPECT_EQ(surface.samples() > 0, samples > 0) << "asked for " << samples;
        // The frames come out green, red, green for 4, 0 and 2 samples, so a picture left over
        // from the frame before would fail.
        const float red = samples == 0 ? 1.0f : 0.0f;
        glClearColor(red, 1.0f - red, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        surface.end();
        const auto pixel = windowPixel();
        EXPECT_EQ(pixel[0], samples == 0 ? 255 : 0) << "asked for " << samples;
        EXPECT_EQ(pixel[1], samples == 0 ? 0 : 255) << "asked for " << samples;
    }
}

} // namespace
