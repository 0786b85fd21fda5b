/*
 * Renders small scenes to an image, writes it as a PNG, decodes that file with stb_image and
 * compares single pixels with the colours the scene asks for. The fixture opens the capture at
 * 640x360 and skips the test where that fails. A test loads a scene, then calls shoot, which fills
 * the decoded bytes and their size, and only then reads pixels with at.
 */
#include "app/Screenshot.h"

#include "app/render/PngFile.h"
#include "platform/Engine.h"
#include "platform/rendering/Camera.h"
#include "support/ContentFixture.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

using namespace Platform;
using Tessaro::App::Image;
using Tessaro::App::Screenshot;

namespace {

// Ints rather than bytes, so that failure messages print numbers and not characters. Alpha is left
// out.
struct Pixel {
    int r, g, b;
};

// Pixels read back from the PNG file, so row order and channel layout of the file are checked too.
class ScreenshotTest : public TestSupport::ContentTest {
protected:
    std::unique_ptr<Screenshot> screenshot;
    // Four bytes a pixel, RGBA, rows from the top. Filled by shoot, as are the width and height,
    // which come from the decoded file and not from the size asked for.
    std::vector<unsigned char> png;
    int width = 0;
    int height = 0;

    void SetUp() override {
        ContentTest::SetUp();
        std::string error;
        screenshot = Screenshot::open({640, 360}, error);
        if (!screenshot) {
            // A skip in SetUp also keeps the test body from running, so no test meets a null
            // screenshot.
            GTEST_SKIP() << "No OpenGL context can be created on this machine: " << error;
        }
    }

    Image shoot() {
        const Image image = screenshot->capture(engine, 1);
        const auto file = content.path() / "shot.png";
        EXPECT_TRUE(Tessaro::App::PngFile::write(file, image.size, image.rgba));
        int channels = 0;
        // The final 4 makes stb_image deliver RGBA whatever the file holds; channels receives the
        // file's own count and is not used.
        unsigned char* loaded = stbi_load(file.c_str(), &width, &height, &channels, 4);
        EXPECT_NE(loaded, nullptr) << stbi_failure_reason();
        if (loaded) {
            // Copied out because the decoder's buffer has to be given back with stbi_image_free.
            png.assign(loaded, loaded + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
            stbi_image_free(loaded);
        }
        return image;
    }
    // At a screen position (bottom-left origin, y up), as the PNG stores it (rows top-down).
    Pixel at(glm::vec2 screen) const {
        const int x = static_cast<int>(screen.x);
        // Flips the y axis: at height 360, screen y 2 is row 357. With x 2 the pixel index is 357
        // * 640 + 2 = 228482, and its bytes start at four times that. Positions must lie inside
        // the picture.
        const int row = height - 1 - static_cast<int>(screen.y);
        const size_t i = (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {png[i], png[i + 1], png[i + 2]};
    }
};

// The lit colour is the base colour times one factor between the ambient share and full light.
void expectLitColour(const Pixel& pixel, const glm::vec3& base) {
    // Red gives the factor, so the base colour needs some red; green and blue must then agree with
    // it. For a base red of 204, a pixel red of 153 gives 0.75, so a base green of 76 should show
    // as about 57.
    const float factor = static_cast<float>(pixel.r) / (base.x * 255.0f);
    EXPECT_GE(factor, 0.45f) << pixel.r << "," << pixel.g << "," << pixel.b;
    EXPECT_LE(factor, 1.02f) << pixel.r << "," << pixel.g << "," << pixel.b;
    EXPECT_NEAR(pixel.g, factor * base.y * 255.0f, 6.0f);
    EXPECT_NEAR(pixel.b, factor * base.z * 255.0f, 6.0f);
}

TEST_F(ScreenshotTest, TheCubeShowsInItsColourWhereTheCameraProjectsIt) {
    // The cube sits right of and above the centre, so a flipped axis or row order misses it.
    writeScene("Shot", R"({"format": 2, "objects": [
      {"id": "camera", "tag": "MainCamera", "position": [0, 1, -5],
       "components": [{"type": "Camera", "backgroundColor": [0.1, 0.2, 0.6, 1], "backgroundGradient": 0}]},
      {"id": "cube", "position": [1.2, 1.8, 0], "rotation": [0, 30, 0],
       "components": [{"type": "MeshRenderer", "mesh": "Cube", "color": "#cc4c19"}]},
      {"id": "hidden", "active": false, "position": [0, 1, 0],
       "components": [{"type": "MeshRenderer", "color": "#ffffff"}]},
      {"id": "off", "position": [0, 1, 0],
       "components": [{"type": "MeshRenderer", "color": "#ffffff", "enabled": false}]},
      {"id": "behind", "position": [0, 1, -10], "components": [{"type": "MeshRenderer", "color": "#ffffff"}]}
    ]})");
    ASSERT_EQ(load("Shot"), "");
    const Image image = shoot();
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 360);
    // The scene holds four mesh renderers; the inactive one, the disabled one and the one behind
    // the camera must not count.
    EXPECT_EQ(image.stats.meshes, 1) << "only the active, enabled renderer in view is drawn";

    std::set<std::tuple<int, int, int>> colours;
    for (size_t i = 0; i < png.size(); i += 4) {
        colours.insert({png[i], png[i + 1], png[i + 2]});
    }
    EXPECT_GT(colours.size(), 1u) << "the image is one colour";

    const Camera& camera = *Camera::main();
    const glm::vec3 centre = camera.worldToScreenPoint({1.2f, 1.8f, 0.0f});
    // Half of 640 and of 360: confirms the cube is off centre both ways, without which a mirrored
    // picture could pass.
    ASSERT_GT(centre.x, 320.0f);
    ASSERT_GT(centre.y, 180.0f);
    // The scene's #cc4c19 as fractions: cc is 204 of 255, or 0.8, 4c is 76 and 19 is 25.
    const glm::vec3 base(0.8f, 76 / 255.0f, 25 / 255.0f);
    for (const glm::vec2 offset :
         {glm::vec2(0, 0), glm::vec2(-6, 0), glm::vec2(6, 0), glm::vec2(0, -6), glm::vec2(0, 6)}) {
        SCOPED_TRACE(testing::Message() << "offset " << offset.x << "," << offset.y);
        expectLitColour(at(glm::vec2(centre) + offset), base);
    }

    // Far from the cube: the camera's background, unlit.
    for (const glm::vec2 corner : {glm::vec2(2, 2), glm::vec2(637, 2), glm::vec2(2, 357)}) {
        const Pixel pixel = at(corner);
        EXPECT_NEAR(pixel.r, 0.1 * 255, 1.5);
        EXPECT_NEAR(pixel.g, 0.2 * 255, 1.5);
        EXPECT_NEAR(pixel.b, 0.6 * 255, 1.5);
    }
}

// The scene has an active white cube, so a black picture comes from the missing camera and not
// from an empty scene.
TEST_F(ScreenshotTest, WithoutACameraTheFrameIsBlackAndNothingIsDrawn) {
    writeScene("Dark", R"({"format": 2, "objects": [
      {"id": "cube", "components": [{"type": "MeshRenderer", "color": "#ffffff"}]}]})");
    ASSERT_EQ(load("Dark"), "");
    const Image image = shoot();
    EXPECT_EQ(image.stats.drawCalls, 0);
    const Pixel pixel = at({320, 180});
    // Channels cannot be negative, so a sum of 0 means all three are 0.
    EXPECT_EQ(pixel.r + pixel.g + pixel.b, 0);
}

} // namespace
