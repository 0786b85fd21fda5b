#include "SceneShotTest.h"

#include "app/render/SkyGradient.h"

#include <gtest/gtest.h>

namespace {

class LookScreenshotTest : public AppTesting::SceneShotTest {
protected:
    // Nothing but a camera, with the camera fields given.
    void writeSkyScene(const std::string& cameraFields) {
        writeScene("Sky", R"({"format": 2, "objects": [{"id": "camera", "tag": "MainCamera",
          "components": [{"type": "Camera")" +
                              cameraFields + "}]}]}");
        ASSERT_EQ(load("Sky"), "");
    }
    // Blocks of a plain grey with the lighting made even: the sun straight down or from the -X sky,
    // and no shadow map, so what differs in the picture is the corner shade and the edges.
    void writeBlockScene(const std::string& sunRotation, const std::string& grid) {
        writeTemplate("Block", R"({"format": 2, "root": {"id": "block",
          "components": [{"type": "MeshRenderer", "color": "#b0b0b0"}]}})");
        writeScene("Blocks", R"({"format": 2, "objects": [
          {"id": "camera", "tag": "MainCamera", "position": [0, 7, -5], "rotation": [55, 0, 0],
           "components": [{"type": "Camera"}]},
          {"id": "sun", "rotation": )" +
                                 sunRotation + R"(, "components": [{"type": "Light", "shadows": false}]}], )" + grid +
                                 "}");
        ASSERT_EQ(load("Blocks"), "");
    }
};

// From a deeper shade at the top to a paler one at the bottom, the camera's colour halfway down,
// and smooth: no band jumps.
TEST_F(LookScreenshotTest, TheSkyIsAGradientFromTopToBottom) {
    writeSkyScene(R"(, "backgroundColor": [0.5, 0.7, 0.9, 1])");
    shoot();
    const glm::ivec3 top = at({320, static_cast<float>(size.y - 1)});
    const glm::ivec3 bottom = at({320, 0});
    EXPECT_LT(brightness(top) + 60, brightness(bottom))
        << "top " << brightness(top) << ", bottom " << brightness(bottom);
    const glm::ivec3 middle = at({320, size.y / 2.0f});
    EXPECT_NEAR(middle.x, 0.5 * 255, 3);
    EXPECT_NEAR(middle.y, 0.7 * 255, 3);
    EXPECT_NEAR(middle.z, 0.9 * 255, 3);
    int previous = brightness(bottom);
    for (int y = 1; y < size.y; ++y) {
        const int here = brightness(at({320, static_cast<float>(y)}));
        EXPECT_LE(here, previous) << "row " << y << " from the bottom";
        EXPECT_GE(here, previous - 6) << "row " << y << " from the bottom";
        previous = here;
    }
    // The same from side to side.
    EXPECT_EQ(at({3, 100}), at({630, 100}));
}

TEST_F(LookScreenshotTest, AFlatOrBlackSkyIsOneColour) {
    struct Case {
        const char* name;
        std::string fields;
        glm::ivec3 colour;
    };
    const Case cases[] = {
        {"no gradient", R"(, "backgroundColor": [0.5, 0.7, 0.9, 1], "backgroundGradient": 0)", {128, 179, 230}},
        {"black", R"(, "backgroundColor": [0, 0, 0, 1])", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSkyScene(c.fields);
        shoot();
        for (const float y : {0.0f, size.y / 2.0f, size.y - 1.0f}) {
            const glm::ivec3 seen = at({320, y});
            EXPECT_LE(glm::length(glm::vec3(seen - c.colour)), 2.0f) << seen.x << "," << seen.y << "," << seen.z;
        }
        EXPECT_EQ(image.stats.drawCalls, 0) << "the clear draws a flat sky";
    }
}

TEST(SkyGradientTest, BadStrengthsGiveTheFlatColour) {
    const glm::vec4 blue(0.2f, 0.4f, 0.8f, 1.0f);
    for (const float strength : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        const Tessaro::App::SkyGradient sky = Tessaro::App::SkyGradient::of(blue, strength);
        EXPECT_EQ(sky.top, glm::vec3(blue));
        EXPECT_EQ(sky.bottom, glm::vec3(blue));
    }
    const Tessaro::App::SkyGradient strong = Tessaro::App::SkyGradient::of(blue, 5.0f);
    EXPECT_EQ(strong.top, Tessaro::App::SkyGradient::of(blue, 1.0f).top) << "at most the full gradient";
}

// Where a wall stands on the floor, the floor beside it is shaded; open floor is not.
TEST_F(LookScreenshotTest, TheFloorIsShadedWhereItMeetsAWallAndNotInTheOpen) {
    writeBlockScene("[90, 0, 0]", R"("grids": [
      {"id": "floor", "origin": [-4, -0.5, -4], "palette": {"#": "Block"}, "layers": [[
        "#########", "#########", "#########", "#########", "#########",
        "#########", "#########", "#########", "#########"]]},
      {"id": "wall", "origin": [0, 0.5, 0], "palette": {"W": "Block"}, "layers": [["W"]]}])");
    shoot();
    const int open = brightness(atWorld({-2.5f, 0.0f, -2.5f}));
    EXPECT_NEAR(brightness(atWorld({2.5f, 0.0f, -2.0f})), open, 3) << "open floor is even";
    const int besideWall = brightness(atWorld({0.6f, 0.0f, 0.0f}));
    EXPECT_LT(besideWall, open * 92 / 100) << besideWall << " beside the wall, " << open << " in the open";
    // In front of the wall's corner, only one cell across touches: lighter than beside it.
    const int acrossCorner = brightness(atWorld({0.6f, 0.0f, -0.6f}));
    EXPECT_LT(besideWall, acrossCorner);
    EXPECT_LT(acrossCorner, open);
}

// Open edges of blocks are rounded in the light: the one facing the sun catches it, the far one
// falls away; where two blocks meet in a row there is no edge, and the top reads as one.
TEST_F(LookScreenshotTest, OpenEdgesAreRoundedAndSeamsBetweenBlocksAreNot) {
    writeBlockScene("[45, 90, 0]", R"("grids": [
      {"id": "row", "origin": [0, 0.5, 0], "palette": {"#": "Block"}, "layers": [["##"]]}])");
    shoot();
    const int middle = brightness(atWorld({0.0f, 1.0f, 0.0f}));
    EXPECT_NEAR(brightness(atWorld({1.0f, 1.0f, 0.0f})), middle, 3);
    EXPECT_GT(brightness(atWorld({-0.47f, 1.0f, 0.0f})), middle + 8) << "the edge towards the sun";
    EXPECT_LT(brightness(atWorld({1.47f, 1.0f, 0.0f})), middle - 8) << "the edge away from it";
    for (const float x : {0.45f, 0.55f}) {
        EXPECT_NEAR(brightness(atWorld({x, 1.0f, 0.0f})), middle, 3) << "at the seam, x " << x;
    }
}

} // namespace
