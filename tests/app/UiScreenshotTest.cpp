/*
 * Draws a small interface scene into an offscreen picture and checks it by single pixels and by
 * pixel counts. SetUp opens the 640 by 360 target, or skips the test where no context can be made;
 * the test then writes a scene, loads it and captures one picture into the fixture's image. The
 * pixel reads go through that member, so they mean something only after the capture.
 */
#include "app/Screenshot.h"

#include "platform/Engine.h"
#include "support/ContentFixture.h"

#include <gtest/gtest.h>

#include <memory>

using Tessaro::App::Image;
using Tessaro::App::Screenshot;

namespace {

struct Rgb {
    int r, g, b;
};

// The user interface drawn over the scene offscreen, read back pixel by pixel.
class UiScreenshotTest : public TestSupport::ContentTest {
protected:
    std::unique_ptr<Screenshot> screenshot;
    Image image;

    void SetUp() override {
        ContentTest::SetUp();
        std::string error;
        screenshot = Screenshot::open({640, 360}, error);
        // The skip returns from SetUp and keeps the test body from running, so the body may use
        // screenshot without a null check.
        if (!screenshot) {
            GTEST_SKIP() << "No OpenGL context can be created on this machine: " << error;
        }
    }
    // At a screen position (bottom-left origin); the image's rows run from the top.
    Rgb at(int x, int y) const {
        // Rows are flipped and a pixel takes four bytes: at(41, 41) reads row 360 - 1 - 41 = 318,
        // so i is (318 * 640 + 41) * 4 = 814244. Both coordinates must lie inside the image.
        const size_t i =
            (static_cast<size_t>(image.size.y - 1 - y) * static_cast<size_t>(image.size.x) + static_cast<size_t>(x)) *
            4;
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
    }
};

void expectColour(const Rgb& pixel, const Rgb& expected, int tolerance = 2) {
    EXPECT_NEAR(pixel.r, expected.r, tolerance) << pixel.r << "," << pixel.g << "," << pixel.b;
    EXPECT_NEAR(pixel.g, expected.g, tolerance) << pixel.r << "," << pixel.g << "," << pixel.b;
    EXPECT_NEAR(pixel.b, expected.b, tolerance) << pixel.r << "," << pixel.g << "," << pixel.b;
}

TEST_F(UiScreenshotTest, PanelsFillTheirRectanglesAndLabelsPutGlyphsOnThem) {
    writeScene("Hud", R"({"format": 2, "objects": [
      {"id": "camera", "tag": "MainCamera", "components": [{"type": "Camera", "backgroundColor": "#1a3399", "backgroundGradient": 0}]},
      {"id": "canvas", "components": [{"type": "Canvas", "referenceResolution": [640, 360]}], "children": [
        {"id": "panel", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
           "size": [300, 120], "offset": [40, 40]},
          {"type": "Panel", "color": "#20a040"}],
         "children": [{"id": "label", "components": [
           {"type": "Text", "text": "HELLO", "fontSize": 48, "color": "#ffffff", "alignment": "Center"}]}]},
        {"id": "faded", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
           "size": [100, 100], "offset": [520, 200]},
          {"type": "CanvasGroup", "alpha": 0.5}, {"type": "Panel", "color": "#ffffff"}]},
        {"id": "view", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
           "size": [100, 100], "offset": [400, 40]},
          {"type": "ScrollView"}],
         "children": [{"id": "page", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [0, 300]},
           {"type": "Panel", "color": "#ff0000"}]}]}
      ]}]})");
    ASSERT_EQ(load("Hud"), "");
    image = screenshot->capture(engine, 1);
    // The pixel reads below index by this size, so a wrong one ends the test here.
    ASSERT_EQ(image.size, glm::ivec2(640, 360));
    // The two clip rectangles are the whole screen and the ScrollView's viewport.
    EXPECT_EQ(image.stats.drawCalls, 2) << "no meshes; the interface in one call per clip rectangle";

    const Rgb background{0x1a, 0x33, 0x99};
    const Rgb green{0x20, 0xa0, 0x40};
    // The panel's corners and margins (the label is centred, far from them), and just outside it.
    for (const auto& [x, y] : {std::pair{41, 41}, {338, 41}, {41, 158}, {338, 158}, {60, 100}, {320, 100}}) {
        SCOPED_TRACE(testing::Message() << "panel at " << x << "," << y);
        expectColour(at(x, y), green);
    }
    // The panel spans x 40 to 339 and y 40 to 159, so these points lie two or three pixels beyond
    // its left, right and top edges.
    expectColour(at(38, 100), background);
    expectColour(at(342, 100), background);
    expectColour(at(100, 162), background);

    // The label: white glyph pixels in the middle of the panel, with panel between the letters.
    int white = 0;
    int panel = 0;
    for (int y = 80; y < 120; ++y) {
        for (int x = 110; x < 270; ++x) {
            const Rgb pixel = at(x, y);
            // Each test adds 0 or 1. Smoothed glyph edges match neither colour, so the two counts
            // need not add up to the 6400 pixels scanned.
            white += pixel.r > 240 && pixel.g > 240 && pixel.b > 240;
            panel += pixel.r == green.r && pixel.g == green.g && pixel.b == green.b;
        }
    }
    EXPECT_GT(white, 600) << "the letters are drawn";
    EXPECT_GT(panel, 1500) << "and only where the letters are";
    int rowsWithInk = 0;
    for (int y = 40; y < 160; ++y) {
        bool ink = false;
        for (int x = 60; x < 320; ++x) {
            // The panel's own red is 0x20, far below 240, so only glyph pixels mark a row as
            // inked.
            ink = ink || at(x, y).r > 240;
        }
        rowsWithInk += ink;
    }
    EXPECT_GE(rowsWithInk, 30) << "capitals 48 units high stand about 35 pixels tall";
    EXPECT_LE(rowsWithInk, 40);

    // Half the group's alpha: white over the background halfway.
    expectColour(at(570, 250), {(0x1a + 255) / 2, (0x33 + 255) / 2, (0x99 + 255) / 2});
    // The page reaches 200 pixels above its viewport, but only the viewport shows it.
    expectColour(at(450, 90), {255, 0, 0});
    // The page is 300 high from y 40, so it would cover y 180, but the viewport ends at 140.
    expectColour(at(450, 180), background);
}

} // namespace
