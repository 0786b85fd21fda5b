/*
 * Sends presses, moves and releases at screen positions through the pointer input and checks what
 * the global drag and click handlers report. Test points are chosen as world positions on the
 * trigger plane and projected to the screen, so the ray cast back from the camera should return
 * the same coordinates. A floor block lies in between, and the camera's event mask decides whether
 * it lets the pointer through to the plane.
 */
#include "support/Boxes.h"
#include "support/EngineTest.h"
#include "support/PointerScene.h"

#include "platform/input/PointerInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Screen.h"
#include "player/input/GlobalPointerHandler.h"

using namespace Platform;
using namespace Tessaro::Input;

namespace {

// The whole path: SDL-like screen events, the main camera's ray, the physics ray cast against the
// trigger plane, the global trigger, the handlers.
class PointerScenarioTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        const TestSupport::PointerScene scene = TestSupport::PointerScene::build(engine);
        pointer = scene.pointer;
        camera = scene.camera;
        // A floor block between the camera and the plane.
        TestSupport::box(engine, "floor", {0, 0, 0}, {.size = {20, 1, 20}});
    }
    // The inverse of the pointer's ray cast: the screen position under which the plane's point (x,
    // z) appears. The depth is dropped because pointer events carry two coordinates.
    glm::vec2 over(float x, float z) {
        const glm::vec3 s = camera->worldToScreenPoint({x, GlobalInputTrigger::Y_POSITION, z});
        return {s.x, s.y};
    }
    PointerInput* pointer = nullptr;
    Camera* camera = nullptr;
};

TEST_F(PointerScenarioTest, ADragAcrossTheScreenGivesWorldPointsOnTheTriggerPlane) {
    GlobalDragHandler& drag = object("drag").addComponent<GlobalDragHandler>();
    std::vector<glm::vec3> points;
    connections += drag.getEvent().addListener(
        [&] { points.push_back(drag.getEventData()->pointerCurrentRaycast.worldPosition); });
    frame();
    pointer->press(0, over(0, 0));
    pointer->move(0, over(0.5f, 0)); // below the threshold
    pointer->move(0, over(2, 0));
    pointer->move(0, over(4, 1));
    frame();
    pointer->release(0, over(4, 1));
    frame();
    // Three moves give two drag events, since the one to x = 0.5 stays below the threshold. This
    // has to be an ASSERT because the lines after it index the list.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].x, 2, 1e-3);
    EXPECT_NEAR(points[1].x, 4, 1e-3);
    EXPECT_NEAR(points[1].z, 1, 1e-3);
    for (const glm::vec3& point : points) {
        EXPECT_NEAR(point.y, -5, 1e-4) << "hit points lie on the plane y = -5";
    }
    const PointerEventData& data = *drag.getEventData();
    // The press point stays at x = 0 although the drag has moved on to 4, so handlers can measure
    // the whole drag from it.
    EXPECT_NEAR(data.pointerPressRaycast.worldPosition.x, 0, 1e-3);
    EXPECT_EQ(data.pressEventCamera.get(), camera);
    EXPECT_EQ(data.pointerPress.get(), &GlobalInputTrigger::Instance().sceneObject());
}

// Travel is measured from press to release: 0.5 units along the plane still clicks, 2 units does
// not. The counter is not reset, so the second check expects the same 1.
TEST_F(PointerScenarioTest, AClickWithinMaxDeltaCountsBeyondItDoesNot) {
    GlobalClickHandler& click = object("click").addComponent<GlobalClickHandler>();
    int clicks = 0;
    connections += click.getEvent().addListener([&] { ++clicks; });
    frame();
    pointer->press(0, over(1, 1));
    pointer->release(0, over(1.5f, 1));
    frame();
    EXPECT_EQ(clicks, 1);
    pointer->press(0, over(1, 1));
    pointer->release(0, over(3, 1));
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerScenarioTest, WithTheFloorInTheEventLayersThePressGoesToTheFloor) {
    camera->eventMask = Layers::AllLayers;
    GlobalDragHandler& drag = object("drag").addComponent<GlobalDragHandler>();
    int drags = 0;
    connections += drag.getEvent().addListener([&] { ++drags; });
    frame();
    pointer->press(0, over(0, 0));
    // Three units is well past the drag threshold, as the two-unit move in the first test shows,
    // so zero drags can't be blamed on a short move.
    pointer->move(0, over(3, 0));
    frame();
    EXPECT_EQ(drags, 0) << "the floor block took the press";
}

} // namespace
