/*
 * Checks the camera's conversions between screen and world, and the visibility callbacks that
 * follow from what the camera sees. Both tests share a camera looking down from y = 10, so depths
 * and directions can be worked out by hand. Visibility is evaluated while frames run, so each
 * change to the scene is followed by a frame before the callbacks are read.
 */
#include "support/EngineTest.h"

#include "platform/rendering/Camera.h"
#include "platform/rendering/Renderer.h"
#include "platform/rendering/Screen.h"
#include "platform/rendering/VisibilitySystem.h"

#include <glm/gtc/epsilon.hpp>

using namespace Platform;

namespace {

class CameraTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        // Fixes the centre of the screen at (320, 180), which the ray test relies on.
        Screen::setSize({640, 360});
        engine.addSystem<VisibilitySystem>();
    }
    // A camera 10 units above the origin looking straight down.
    Camera& topDown() {
        SceneObject& rig = object("camera");
        rig.setTag("MainCamera");
        rig.transform().setPosition({0, 10, 0});
        // A turn of 90 degrees about X points the camera's forward direction along -Y.
        rig.transform().setEulerAngles({90, 0, 0});
        return rig.addComponent<Camera>();
    }
};

TEST_F(CameraTest, ScreenRaysAndProjectionAgree) {
    Camera& camera = topDown();
    EXPECT_EQ(Camera::main(), &camera);
    const Ray centre = camera.screenPointToRay({320, 180});
    EXPECT_TRUE(glm::all(glm::epsilonEqual(centre.direction, glm::vec3(0, -1, 0), 1e-5f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(centre.origin, glm::vec3(0, 10, 0), 1e-5f)));

    const glm::vec3 world(3, 0, 2);
    const glm::vec3 screen = camera.worldToScreenPoint(world);
    // z carries the depth along the view direction: from y = 10 to the point at y = 0.
    EXPECT_NEAR(screen.z, 10.0f, 1e-4f);
    EXPECT_GT(screen.x, 320) << "+X is to the right on screen";
    EXPECT_GT(screen.y, 180) << "looking down, +Z is up the screen";
    const Ray back = camera.screenPointToRay({screen.x, screen.y});
    // Solves origin.y + t * direction.y = world.y for t, which finds where the ray crosses the
    // point's own height. The result must be the point that was projected.
    const glm::vec3 hit = back.pointAt((back.origin.y - world.y) / -back.direction.y);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(hit, world, 1e-3f)));
}

TEST_F(CameraTest, VisibilityChangesReachTheObjectOncePerChange) {
    struct Watcher : Component {
        std::vector<std::string> seen;
        void onBecameVisible() override { seen.push_back("visible"); }
        void onBecameInvisible() override { seen.push_back("invisible"); }
    };
    topDown();
    SceneObject& box = object("box");
    box.addComponent<MeshRenderer>();
    Watcher& watcher = box.addComponent<Watcher>();
    watcher.setEnabled(false); // visibility reaches disabled components too
    frame();
    frame();
    // Two frames in view give one call, because only a change is reported.
    EXPECT_EQ(watcher.seen, std::vector<std::string>{"visible"});
    box.transform().setPosition({0, 50, 0}); // behind the camera
    frame();
    box.transform().setPosition({0, 0, 0});
    frame();
    box.getComponent<MeshRenderer>()->setEnabled(false);
    frame();
    // Moving behind the camera, coming back and disabling the renderer add one entry each;
    // switching the renderer off counts as becoming invisible even though the box has not moved.
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"visible", "invisible", "visible", "invisible"}));
}

} // namespace
