/*
 * Checks where a ground shadow falls, how large and dark it is, and how it looks in a rendered
 * picture. Each case writes and loads a small scene through writeHeroScene, which replaces the one
 * before; most tests then read footprint(), while the last captures images and compares brightness
 * at chosen world points.
 */
#include "platform/rendering/GroundShadow.h"
#include "app/Screenshot.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/rendering/Camera.h"
#include "support/ContentFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace {

using Platform::GroundShadow;

// A floor of solid blocks with tops at y = 0, and a character-like object: a legs collider, a small
// body in front and a ground shadow, its feet baseHeight (0.5) below its origin.
class GroundShadowTest : public TestSupport::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        engine.addSystem<Platform::PhysicsWorld>();
        // Written before any scene is loaded, because the floor's palette refers to this template
        // by name.
        writeTemplate("Block", R"({"format": 2, "root": {"id": "block",
          "components": [{"type": "Collider"}, {"type": "MeshRenderer", "color": "#b0b0b0"}]}})");
    }
    // The extra text is pasted straight after the hero object, so it must start with a comma. The
    // legs are 0.5 high around y = -0.25, which puts the feet 0.5 below the hero: at y = 0.5 it
    // stands on the floor. The floor's seven cells are centred on -3 to 3, so x = 5 is clear of
    // it.
    void writeHeroScene(const glm::vec3& at, const std::string& extra = "") {
        writeScene("Hero", R"({"format": 2, "objects": [
          {"id": "camera", "tag": "MainCamera", "position": [0, 7, -5], "rotation": [55, 0, 0],
           "components": [{"type": "Camera"}]},
          {"id": "sun", "rotation": [90, 0, 0], "components": [{"type": "Light", "shadows": false}]},
          {"id": "hero", "position": [)" +
                               std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) +
                               R"(], "components": [{"type": "GroundShadow"}], "children": [
            {"id": "legs", "position": [0, -0.25, 0], "components": [{"type": "Collider", "size": [0.8, 0.5, 0.8]}]},
            {"id": "body", "position": [0, 0, 0.3], "scale": [0.2, 0.2, 0.2],
             "components": [{"type": "MeshRenderer", "color": "#f28c28"}]}]})" +
                               extra + R"(],
          "grids": [{"id": "floor", "origin": [-3, -0.5, -3], "palette": {"#": "Block"}, "layers": [[
            "#######", "#######", "#######", "#######", "#######", "#######", "#######"]]}]})");
        ASSERT_EQ(load("Hero"), "");
    }
    // Looked up on each call, since every load makes a new shadow component.
    GroundShadow& shadow() { return *engine.findObjectOfType<GroundShadow>(); }
};

TEST_F(GroundShadowTest, TheShadowFallsStraightDownOnTheFirstSolidThingBelow) {
    struct Case {
        const char* name;
        glm::vec3 at;
        std::string extra;
        bool shown;
        float height; // of the feet over what the shadow falls on
    };
    // Heights are measured from the feet. Over the box, the hero at 2.5 has its feet at 2 and the
    // box's top is at 1, leaving 1. Over the trigger, the feet are at 1 and the coin is passed
    // through, so the floor at 0 also gives 1.
    const Case cases[] = {
        {"standing", {0, 0.5f, 0}, "", true, 0},
        {"a unit up, off the middle", {1, 1.5f, -1}, "", true, 1},
        {"past its fade height", {0, 5.0f, 0}, "", false, 0},
        {"beyond the floor's edge", {5, 0.5f, 0}, "", false, 0},
        {"over a trigger",
         {0, 1.5f, 0},
         R"(, {"id": "coin", "position": [0, 0.5, 0], "components": [{"type": "Collider", "isTrigger": true}]})",
         true,
         1},
        {"over a box",
         {0, 2.5f, 0},
         R"(, {"id": "box", "position": [0, 0.5, 0], "components": [{"type": "Collider"}]})",
         true,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeHeroScene(c.at, c.extra);
        const GroundShadow::Footprint footprint = shadow().footprint();
        ASSERT_EQ(footprint.shown, c.shown);
        if (c.shown) {
            EXPECT_NEAR(footprint.height, c.height, 1e-3f);
            // The expected point is straight below the origin: over the box, 2.5 - 0.5 - 1 = 1,
            // the box's top.
            EXPECT_NEAR(glm::distance(footprint.point, c.at - glm::vec3(0, 0.5f + c.height, 0)), 0.0f, 1e-3f);
            EXPECT_EQ(footprint.normal, glm::vec3(0, 1, 0));
        }
    }
}

// It reads the height: full on the ground, then smaller and fainter the higher the feet are.
TEST_F(GroundShadowTest, TheShadowShrinksAndFadesWithHeight) {
    float lastRadius = 0;
    float lastOpacity = 0;
    // The list must start at 0 and rise, as each pass is compared with the one before it and the
    // first sets the full size and strength.
    for (const float height : {0.0f, 0.5f, 1.5f, 3.5f}) {
        SCOPED_TRACE(height);
        writeHeroScene({0, 0.5f + height, 0});
        const GroundShadow::Footprint footprint = shadow().footprint();
        ASSERT_TRUE(footprint.shown);
        if (height == 0.0f) {
            EXPECT_FLOAT_EQ(footprint.radius, shadow().radius);
            EXPECT_FLOAT_EQ(footprint.opacity, shadow().opacity);
        } else {
            EXPECT_LT(footprint.radius, lastRadius);
            EXPECT_LT(footprint.opacity, lastOpacity);
            // Even at 3.5 the shadow has to be visible, while the case above with its feet 4.5 up
            // has none.
            EXPECT_GT(footprint.opacity, 0.0f);
        }
        lastRadius = footprint.radius;
        lastOpacity = footprint.opacity;
    }
}

TEST_F(GroundShadowTest, EmptyOrBrokenSizesCastNothing) {
    writeHeroScene({0, 0.5f, 0});
    // Walks the three fields through member pointers and breaks one at a time. NaN needs its own
    // case, because any ordered comparison with it is false and a plain "not above zero" test can
    // miss it.
    for (float GroundShadow::*field : {&GroundShadow::radius, &GroundShadow::opacity, &GroundShadow::fadeHeight}) {
        for (const float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
            GroundShadow& cast = shadow();
            const float kept = cast.*field;
            cast.*field = bad;
            EXPECT_FALSE(cast.footprint().shown) << bad;
            // Put back before the next pass, so that a missing shadow can be blamed on a single
            // field.
            cast.*field = kept;
        }
    }
}

// In the picture: darker under the character than beside it, lighter the higher it is, none over
// the void.
TEST_F(GroundShadowTest, TheFloorIsDarkUnderTheCharacterAndLighterTheHigherItIs) {
    std::string error;
    std::unique_ptr<Tessaro::App::Screenshot> screenshot = Tessaro::App::Screenshot::open({640, 360}, error);
    if (!screenshot) {
        // Drawing needs a graphics context, so a machine without one skips the test rather than
        // failing it.
        GTEST_SKIP() << "No OpenGL context can be created on this machine: " << error;
    }
    Tessaro::App::Image image;
    // Reads whichever image was captured last through the camera of the scene now loaded, so it
    // may only be called after both the load and the capture. The result is red, green and blue
    // added up, from 0 to 765.
    auto brightnessAt = [&](const glm::vec3& world) {
        const glm::vec3 screen = Platform::Camera::main()->worldToScreenPoint(world);
        // Image rows run from the top while screen y counts from the bottom: in a picture 360
        // high, y = 0 is row 359.
        const std::size_t row = static_cast<std::size_t>(image.size.y - 1 - static_cast<int>(screen.y));
        const std::size_t i = (row * static_cast<std::size_t>(image.size.x) + static_cast<std::size_t>(screen.x)) * 4;
        return image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2];
    };
    const glm::vec3 underFeet(0.0f, 0.0f, -0.2f); // where the camera sees past the body
    writeHeroScene({0, 0.5f, 0});
    image = screenshot->capture(engine, 1);
    EXPECT_EQ(image.stats.groundShadows, 1);
    const int open = brightnessAt({2.0f, 0.0f, 0.0f});
    const int standing = brightnessAt(underFeet);
    // At least 30 percent darker than open floor: with 500 in the open, the spot under the
    // character must stay below 350.
    EXPECT_LT(standing, open * 7 / 10) << standing << " under the character, " << open << " on open floor";

    // The feet are now 1.5 up. The margins of 10 on both sides make the raised shadow clearly
    // lighter than the standing one, yet still clearly there.
    writeHeroScene({0, 2.0f, 0});
    image = screenshot->capture(engine, 1);
    const int raised = brightnessAt(underFeet);
    EXPECT_GT(raised, standing + 10);
    EXPECT_LT(raised, open - 10);

    writeHeroScene({5, 0.5f, 0});
    image = screenshot->capture(engine, 1);
    // Beyond the floor's edge nothing lies below to receive a shadow, so none is counted as drawn.
    EXPECT_EQ(image.stats.groundShadows, 0);
}

} // namespace
