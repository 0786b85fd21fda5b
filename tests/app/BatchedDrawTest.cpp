/*
 * Renders small scenes and checks the frame's statistics and, for particles, its pixels too, so
 * that a right count over a wrong picture still fails. Each test writes its scene, loads it and
 * calls shoot, then reads the image that shoot leaves behind; a change made to a system is
 * therefore checked only after another shoot. The two particle tests share one scene with a
 * playing and a held burst, while the last test mixes meshes and passes to count draw calls.
 */
#include "SceneShotTest.h"

#include "platform/particles/ParticleSystem.h"

#include <gtest/gtest.h>

namespace {

class BatchedDrawTest : public AppTesting::SceneShotTest {};

// Thresholds instead of an exact match, so that #ff00ff still counts when shading darkens it: red
// and blue may fall to 91, green has to stay under 40.
bool isMagenta(const glm::ivec3& c) {
    return c.x > 90 && c.z > 90 && c.y < 40;
}

int countMagenta(const Tessaro::App::Image& image) {
    int count = 0;
    // Four bytes to a pixel with alpha skipped; the size has to be a multiple of four, or the
    // reads at i + 1 and i + 2 would run past the end.
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        count += isMagenta({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]}) ? 1 : 0;
    }
    return count;
}

// A burst of slow cubes that live long, over a floor, and a held burst beside it.
const char* const particleScene = R"({"format": 2, "objects": [
  {"id": "camera", "tag": "MainCamera", "position": [0, 3, -6], "rotation": [20, 0, 0],
   "components": [{"type": "Camera", "backgroundColor": [0, 0, 0, 1]}]},
  {"id": "sparks", "position": [-1.5, 1.5, 0], "components": [
    {"type": "ParticleSystem", "playOnAwake": true, "burstCount": 60, "emissionRate": 0, "startSpeed": 1.5,
     "startLifetime": 10, "gravity": [0, 0, 0], "startSize": 0.15, "startColor": "#ff00ff"}]},
  {"id": "held", "position": [1.5, 1.5, 0], "components": [
    {"type": "ParticleSystem", "burstCount": 20, "emissionRate": 0, "startSpeed": 1.5, "startLifetime": 10,
     "gravity": [0, 0, 0], "startSize": 0.15, "startColor": "#ff00ff"}]}
]})";

TEST_F(BatchedDrawTest, LiveParticlesShowAsCubesInTheirColourWhereTheyFly) {
    writeScene("Sparks", particleScene);
    ASSERT_EQ(load("Sparks"), "");
    shoot(20);
    EXPECT_EQ(image.stats.particles, 60);
    EXPECT_EQ(image.stats.drawCalls, 1) << "all particles in one draw";
    const int shown = countMagenta(image);
    EXPECT_GT(shown, 200) << "sixty cubes of a few pixels each";
    // Flown a third of a unit from the emitter: the middle stays clear, the ring around it not.
    const glm::vec3 emitter(-1.5f, 1.5f, 0.0f);
    int nearEmitter = 0;
    // About 25 by 25 samples in the emitter's own z plane. One cube can be hit by several samples,
    // so the sum measures coverage and not the number of particles.
    for (float dx = -0.6f; dx <= 0.6f; dx += 0.05f) {
        for (float dy = -0.6f; dy <= 0.6f; dy += 0.05f) {
            nearEmitter += isMagenta(atWorld(emitter + glm::vec3(dx, dy, 0))) ? 1 : 0;
        }
    }
    EXPECT_GT(nearEmitter, 20);
    EXPECT_FALSE(isMagenta(atWorld({1.5f, 1.5f, 0.0f}))) << "a system that never played draws nothing";
}

TEST_F(BatchedDrawTest, PausedParticlesStayDrawnStoppedOrDisabledOnesGo) {
    writeScene("Sparks", particleScene);
    ASSERT_EQ(load("Sparks"), "");
    auto systems = engine.findObjectsOfType<Platform::ParticleSystem>();
    ASSERT_EQ(systems.size(), 2u);
    // Relies on the search returning the systems in scene order, sparks first.
    Platform::ParticleSystem& sparks = *systems[0];
    Platform::ParticleSystem& held = *systems[1];
    held.play();
    shoot(5);
    // 60 from sparks and 20 from held; the long lifetime keeps any from expiring during the test.
    EXPECT_EQ(image.stats.particles, 80);

    held.pause();
    shoot(5);
    EXPECT_EQ(image.stats.particles, 80);
    sparks.setEnabled(false);
    shoot(1);
    // Held's 20 still count although paused; the 60 of the disabled system are gone.
    EXPECT_EQ(image.stats.particles, 20);
    held.stop();
    shoot(1);
    EXPECT_EQ(image.stats.particles, 0);
    EXPECT_EQ(countMagenta(image), 0);
}

// A level is mostly cubes: the draw calls follow the meshes in use, not the renderers.
TEST_F(BatchedDrawTest, ManyRenderersCostOneDrawCallPerMeshAndPass) {
    writeFloorBlock();
    writeTemplate("Ball", R"({"format": 2, "root": {"id": "ball",
      "components": [{"type": "MeshRenderer", "mesh": "Sphere", "color": "#2040c0"}]}})");
    // Alpha 0x40, about a quarter, makes it see-through: it shares the cube mesh with the floor
    // but needs a draw of its own.
    writeTemplate("Ghost", R"({"format": 2, "root": {"id": "ghost",
      "components": [{"type": "MeshRenderer", "color": "#ffffff40"}]}})");
    writeScene("Many", std::string(R"({"format": 2, "objects": [
      {"id": "camera", "tag": "MainCamera", "position": [0, 9, -7], "rotation": [50, 0, 0],
       "components": [{"type": "Camera"}]},
      {"id": "sparks", "position": [0, 2, 0], "components": [
        {"type": "ParticleSystem", "playOnAwake": true, "burstCount": 30, "emissionRate": 0, "startLifetime": 10}]}],
      "grids": [
        {"id": "floor", "origin": [-4, -0.5, -4], "palette": {"#": "Block"}, "layers": [[
          "#########", "#########", "#########", "#########", "#########",
          "#########", "#########", "#########", "#########"]]},
        {"id": "things", "origin": [-3, 0.5, -3], "palette": {"o": "Ball", "g": "Ghost"}, "layers": [[
          "o.o.o.o", ".......", "g.g.g.g", ".......", "o.o.o.o"]]}]})"));
    ASSERT_EQ(load("Many"), "");
    shoot();
    // The floor is 9 x 9 blocks, the two "o" rows give 4 balls each, and the "g" row gives 4
    // ghosts.
    EXPECT_EQ(image.stats.meshes, 81 + 8 + 4);
    EXPECT_EQ(image.stats.particles, 30);
    // Shadow map: cubes, spheres. Camera: the sky, cubes, spheres, particles, see-through cubes.
    EXPECT_EQ(image.stats.drawCalls, 7);
    EXPECT_EQ(image.stats.shadowCasters, 81 + 8) << "see-through shapes cast no shadow";
}

} // namespace
