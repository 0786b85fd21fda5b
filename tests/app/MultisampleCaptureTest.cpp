#include "app/Screenshot.h"
#include "platform/rendering/Camera.h"
#include "support/ContentFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using Tessaro::App::Image;
using Tessaro::App::Screenshot;

// A white square turned 20 degrees in the view, on black, a little left of the middle.
const char* const squareScene = R"({"format": 2, "objects": [
  {"id": "camera", "tag": "MainCamera", "position": [0, 0, -5],
   "components": [{"type": "Camera", "backgroundColor": [0, 0, 0, 1]}]},
  {"id": "square", "position": [-0.5, 0, 0], "rotation": [0, 0, 20], "scale": [2, 2, 1],
   "components": [{"type": "MeshRenderer", "mesh": "Quad", "color": "#ffffff"}]}]})";

class MultisampleCaptureTest : public TestSupport::ContentTest {
protected:
    Image capture(glm::ivec2 size, bool gles = false) {
        std::string error;
        std::unique_ptr<Screenshot> screenshot = Screenshot::open(size, error, gles);
        if (!screenshot) {
            ADD_FAILURE() << "no context: " << error;
            return {};
        }
        return screenshot->capture(engine, 1);
    }
    static glm::ivec3 at(const Image& image, int x, int yFromBottom) {
        const std::size_t i =
            (static_cast<std::size_t>(image.size.y - 1 - yFromBottom) * static_cast<std::size_t>(image.size.x) +
             static_cast<std::size_t>(x)) *
            4;
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
    }

    void SetUp() override {
        ContentTest::SetUp();
        std::string error;
        if (!Screenshot::open({16, 16}, error)) {
            GTEST_SKIP() << "No OpenGL context can be created on this machine: " << error;
        }
        writeScene("Square", squareScene);
        ASSERT_EQ(load("Square"), "");
        // The player's anti-aliasing on, as the game settings set it.
        engine.application().quality().setAntiAliasing(2);
    }
    // Pixels between the background and the square's flat colour.
    static int blendedPixels(const Image& image, int inside) {
        int blended = 0;
        for (int y = 0; y < image.size.y; ++y) {
            for (int x = 0; x < image.size.x; ++x) {
                const int value = at(image, x, y).x;
                blended += value > 8 && value < inside - 8 ? 1 : 0;
            }
        }
        return blended;
    }
};

// An odd width reads back without row padding; the edges blend with the background, which a
// single sample a pixel cannot do for a shape of one flat colour.
TEST_F(MultisampleCaptureTest, TheResolvedImageHasTheTargetSizeItsColoursAndSmoothEdges) {
    const glm::ivec2 size(333, 187);
    const Image image = capture(size);
    ASSERT_EQ(image.size, size);
    ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(size.x * size.y * 4));

    const glm::vec3 centre = Platform::Camera::main()->worldToScreenPoint({-0.5f, 0.0f, 0.0f});
    const glm::ivec3 inside = at(image, static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_GT(inside.x, 100);
    EXPECT_EQ(inside.x, inside.y);
    EXPECT_EQ(inside.y, inside.z);
    for (const glm::ivec2 corner :
         {glm::ivec2(0, 0), glm::ivec2(size.x - 1, 0), glm::ivec2(0, size.y - 1), glm::ivec2(size.x - 1, size.y - 1)}) {
        EXPECT_EQ(at(image, corner.x, corner.y), glm::ivec3(0)) << corner.x << "," << corner.y;
    }

    int square = 0;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            square += at(image, x, y).x == inside.x ? 1 : 0;
        }
    }
    EXPECT_GT(square, 2000);
    EXPECT_GT(blendedPixels(image, inside.x), 100) << "the slanted edges are anti-aliased";
}

// With the player's anti-aliasing off the samples go unused: every pixel is the square or the background.
TEST_F(MultisampleCaptureTest, AntiAliasingOffDrawsHardEdges) {
    engine.application().quality().setAntiAliasing(0);
    const Image image = capture({333, 187});
    const glm::vec3 centre = Platform::Camera::main()->worldToScreenPoint({-0.5f, 0.0f, 0.0f});
    const int inside = at(image, static_cast<int>(centre.x), static_cast<int>(centre.y)).x;
    EXPECT_GT(inside, 100);
    EXPECT_EQ(blendedPixels(image, inside), 0);
}

// Phones have GLES 3.0: the same shaders, with their version line swapped, draw the same picture.
TEST_F(MultisampleCaptureTest, AGlesContextDrawsWhatTheDesktopOneDraws) {
    const glm::ivec2 size(320, 180);
    const Image desktop = capture(size);
    std::string error;
    if (!Screenshot::open({16, 16}, error, true)) {
        GTEST_SKIP() << "No GLES 3.0 context on this machine: " << error;
    }
    const Image gles = capture(size, true);
    ASSERT_EQ(gles.size, size);
    ASSERT_EQ(gles.rgba.size(), desktop.rgba.size());
    long difference = 0;
    for (std::size_t i = 0; i < desktop.rgba.size(); ++i) {
        difference += std::abs(static_cast<int>(desktop.rgba[i]) - static_cast<int>(gles.rgba[i]));
    }
    EXPECT_LT(static_cast<double>(difference) / static_cast<double>(desktop.rgba.size()), 0.5);
    EXPECT_EQ(gles.stats.drawCalls, desktop.stats.drawCalls);
}

} // namespace
