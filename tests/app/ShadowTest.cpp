#include "SceneShotTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ShadowTest : public AppTesting::SceneShotTest {
protected:
    // A red cube on a floor of blocks, seen from above and in front. It is a little smaller than a
    // block, so the blocks' corner shade around it stays out of what the shadow is measured by.
    void writeCubeScene(const std::string& lightObject) {
        writeFloorBlock();
        writeScene("Cube", R"({"format": 2, "objects": [
          {"id": "camera", "tag": "MainCamera", "position": [0, 7, -5], "rotation": [55, 0, 0],
           "components": [{"type": "Camera"}]},
          {"id": "cube", "position": [0, 0.5, 0], "scale": [0.98, 0.98, 0.98],
           "components": [{"type": "MeshRenderer", "color": "#c03020"}]})" +
                               lightObject + "], " + floorGrid() + "}");
        ASSERT_EQ(load("Cube"), "");
    }
};

// The sun 45 degrees up in the -X sky: the cube's shadow lies on the floor from x = 0.5 to 1.5.
const std::string sunFromTheLeft =
    R"(, {"id": "sun", "rotation": [45, 90, 0], "components": [{"type": "Light", "intensity": 1}]})";

TEST_F(ShadowTest, TheCubeDarkensTheFloorOnTheSideAwayFromTheLightAndNowhereElse) {
    writeCubeScene(sunFromTheLeft);
    shoot();
    const int shadowed = brightness(atWorld({1.0f, 0.0f, 0.0f}));
    const int lit = brightness(atWorld({-1.0f, 0.0f, 0.0f}));
    EXPECT_LT(shadowed, lit * 3 / 4) << "shadow " << shadowed << ", lit side " << lit;
    EXPECT_GT(shadowed, lit / 3) << "a shadow keeps the ambient light";
    EXPECT_GT(image.stats.shadowCasters, 0);

    // Lit floor, seams between the blocks included, is one even shade: no acne, no stripes, and the
    // shadow ends where the cube's does.
    int darkest = lit;
    int brightest = lit;
    for (float x = -3.5f; x <= 3.5f; x += 0.25f) {
        for (float z = -1.5f; z <= 3.0f; z += 0.25f) {
            // The cube, its shadow and the floor the cube hides from the camera.
            const bool nearCube = x > -0.7f && x < 1.8f && z > -0.7f && z < 1.6f;
            if (!nearCube) {
                const int value = brightness(atWorld({x, 0.0f, z}));
                darkest = std::min(darkest, value);
                brightest = std::max(brightest, value);
            }
        }
    }
    EXPECT_LE(brightest - darkest, 6) << "lit floor from " << darkest << " to " << brightest;
    // The shadow too is even, up to its softened rim.
    for (const glm::vec3 inside : {glm::vec3(0.7f, 0, -0.3f), glm::vec3(1.3f, 0, 0.3f), glm::vec3(1.0f, 0, 0.0f)}) {
        EXPECT_NEAR(brightness(atWorld(inside)), shadowed, 6);
    }
}

TEST_F(ShadowTest, ShadowsFollowTheSceneLightOrTheDefaultSun) {
    struct Case {
        const char* name;
        std::string light;
        glm::vec3 inShadow; // where the light's shadow of the cube falls, if it has one
        glm::vec3 litSide;
        bool shadows;
    };
    const Case cases[] = {
        {"scene light", sunFromTheLeft, {1.0f, 0, 0}, {-1.0f, 0, 0}, true},
        {"scene light without shadows",
         R"(, {"id": "sun", "rotation": [45, 90, 0], "components": [{"type": "Light", "shadows": false}]})",
         {1.0f, 0, 0},
         {-1.0f, 0, 0},
         false},
        // From above, the left and behind the camera: the shadow falls right and away from it.
        {"no light in the scene", "", {0.6f, 0, 0.6f}, {-0.9f, 0, -0.9f}, true},
        {"disabled light",
         R"(, {"id": "sun", "rotation": [45, 90, 0], "components": [{"type": "Light", "enabled": false}]})",
         {0.6f, 0, 0.6f},
         {-0.9f, 0, -0.9f},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeCubeScene(c.light);
        shoot();
        const int shadowed = brightness(atWorld(c.inShadow));
        const int lit = brightness(atWorld(c.litSide));
        if (c.shadows) {
            EXPECT_LT(shadowed, lit * 3 / 4) << shadowed << " against " << lit;
        } else {
            EXPECT_NEAR(shadowed, lit, 6);
            EXPECT_EQ(image.stats.shadowCasters, 0);
        }
    }
}

TEST_F(ShadowTest, ALightsColourAndIntensityTintOnlyWhatItLights) {
    writeCubeScene(R"(, {"id": "sun", "rotation": [90, 0, 0],
                        "components": [{"type": "Light", "color": "#ff0000", "intensity": 0.5}]})");
    shoot();
    // Straight down: the floor gets ambient half its grey plus a quarter in red.
    const glm::ivec3 floor = atWorld({2.0f, 0.0f, 2.0f});
    const float grey = 0xb0;
    EXPECT_NEAR(floor.x, grey * 0.75f, 3);
    EXPECT_NEAR(floor.y, grey * 0.5f, 3);
    EXPECT_NEAR(floor.z, grey * 0.5f, 3);
}

} // namespace
