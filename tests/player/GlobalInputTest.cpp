/*
 * Checks the path of a pointer from the screen to the drag and click handlers. PointerInput casts
 * a ray through the camera, the fixture's raycaster reports where it meets the trigger plane, and
 * GlobalInputTrigger passes the event to the handlers, which filter it by the distance between the
 * press point and the current one. Some tests skip the first part and hand the trigger exact world
 * points. Handlers need a frame after they are created before they are sent input, and queued
 * presses and moves are delivered by the next frame.
 */
#include "support/EngineTest.h"

#include "platform/input/PointerInput.h"
#include "platform/physics/Collider.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "player/input/GlobalPointerHandler.h"

using namespace Platform;
using namespace Tessaro::Input;
using Tessaro::EventModule::AbstractEventModule;

namespace {

// A camera 20 units above the level looking down. The world ray stops on the trigger plane
// y = -5, standing in for the physics here.
class GlobalInputTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        Screen::setSize({800, 600});
        pointer = &engine.addSystem<PointerInput>();
        pointer->setRaycaster([](const Ray& ray, std::uint32_t) -> std::optional<PointerRaycastResult> {
            // Without a trigger there is nothing to hit, and a level or rising ray would never
            // reach the plane. The check also keeps the division below from a zero divisor.
            if (!GlobalInputTrigger::Exists() || ray.direction.y >= 0) {
                return std::nullopt;
            }
            PointerRaycastResult hit;
            hit.sceneObject = Ref<SceneObject>(GlobalInputTrigger::Instance().sceneObject());
            // For a ray straight down from the camera this is (-5 - 20) / -1 = 25.
            hit.distance = (GlobalInputTrigger::Y_POSITION - ray.origin.y) / ray.direction.y;
            hit.worldPosition = ray.pointAt(hit.distance);
            return hit;
        });
        SceneObject& rig = object("camera");
        rig.transform().setPosition({0, 20, 0});
        rig.transform().setEulerAngles({90, 0, 0});
        camera = &rig.addComponent<Camera>();
    }
    template <class T>
    T& handler(float limit) {
        T& made = object("handler").addComponent<T>();
        // The same number is a lower limit for a drag and an upper limit for a click, so it goes
        // to a different field.
        if constexpr (std::is_same_v<T, GlobalDragHandler>) {
            made.deltaThreshold = limit;
        } else {
            made.maxDelta = limit;
        }
        return made;
    }
    // The returned pointer stays valid for the whole test: the vector shares ownership of the
    // counter, and its growth moves only the shared pointers and not the ints.
    int* count(AbstractEventModule& module) {
        auto counter = std::make_shared<int>(0);
        counters.push_back(counter);
        connections += module.getEvent().addListener([counter] { ++*counter; });
        return counter.get();
    }
    // The screen point over a world point on the trigger plane.
    glm::vec2 over(float x, float z) {
        // The inverse of the raycaster above: a press at this screen point yields the world point
        // again, up to rounding.
        const glm::vec3 s = camera->worldToScreenPoint({x, GlobalInputTrigger::Y_POSITION, z});
        return {s.x, s.y};
    }
    PointerInput* pointer = nullptr;
    Camera* camera = nullptr;
    std::vector<std::shared_ptr<int>> counters;
};

TEST_F(GlobalInputTest, TheTriggerSetsItselfUpUnderTheLevel) {
    // The test adds no trigger object itself, so whatever is found here was set up by the trigger.
    GlobalInputTrigger& trigger = GlobalInputTrigger::Instance();
    SceneObject& object = trigger.sceneObject();
    EXPECT_EQ(object.tag(), "UI");
    EXPECT_EQ(object.layer(), Layers::UI);
    EXPECT_EQ(object.transform().position(), glm::vec3(0, -5, 0));
    Collider* collider = object.getComponent<Collider>();
    ASSERT_NE(collider, nullptr);
    // The collider is flat, so its surface lies exactly at the height the raycaster uses.
    EXPECT_EQ(collider->size(), glm::vec3(250, 0, 250));
    EXPECT_TRUE(collider->isTrigger());
}

// Pointer data as the trigger would pass it on, with exact points on the plane.
PointerEventData onPlane(float pressX, float nowX) {
    PointerEventData data;
    data.pointerPressRaycast.worldPosition = {pressX, -5, 0};
    data.pointerCurrentRaycast.worldPosition = {nowX, -5, 0};
    return data;
}

TEST_F(GlobalInputTest, ThresholdsAreInclusive) {
    GlobalDragHandler& drag = handler<GlobalDragHandler>(1.0f);
    GlobalDragHandler& wide = handler<GlobalDragHandler>(2.0f);
    GlobalClickHandler& click = handler<GlobalClickHandler>(1.0f);
    int* dragged = count(drag);
    int* wideDragged = count(wide);
    int* clicked = count(click);
    frame();
    GlobalInputTrigger& trigger = GlobalInputTrigger::Instance();
    // A limit of 1 lets 1.0 and 2.5 through, and a limit of 2 only 2.5, hence the counts 2 and 1.
    for (float distance : {0.99f, 1.0f, 2.5f}) {
        PointerEventData data = onPlane(0, distance);
        trigger.onPointerDrag(data);
    }
    EXPECT_EQ(*dragged, 2) << "1 unit drags, 0.99 does not";
    EXPECT_EQ(*wideDragged, 1) << "each handler filters with its own threshold";
    ASSERT_NE(drag.getEventData(), nullptr);
    // The handler keeps the data of the last drag that passed its filter.
    EXPECT_EQ(drag.getEventData()->pointerCurrentRaycast.worldPosition.x, 2.5f);
    for (float distance : {1.0f, 1.01f}) {
        // The press is at x = 3, so a handler that looked at the position instead of the distance
        // would refuse both.
        PointerEventData data = onPlane(3, 3 + distance);
        trigger.onPointerClick(data);
    }
    EXPECT_EQ(*clicked, 1) << "1 unit is still a click, 1.01 is not";
}

TEST_F(GlobalInputTest, ScreenDragsAndClicksReachTheHandlersWithWorldPoints) {
    GlobalDragHandler& drag = handler<GlobalDragHandler>(1.0f);
    GlobalClickHandler& click = handler<GlobalClickHandler>(1.0f);
    int* dragged = count(drag);
    int* clicked = count(click);
    frame();
    pointer->press(0, over(0, 0));
    pointer->move(0, over(0.5f, 0));
    frame();
    EXPECT_EQ(*dragged, 0);
    // Two moves are queued before one frame and neither replaces the other. Both are measured from
    // the press at x = 0, so 1.5 and 3 each pass the threshold.
    pointer->move(0, over(1.5f, 0));
    pointer->move(0, over(3.0f, 0));
    frame();
    EXPECT_EQ(*dragged, 2) << "every move past the threshold fires";
    ASSERT_NE(drag.getEventData(), nullptr);
    EXPECT_NEAR(drag.getEventData()->pointerCurrentRaycast.worldPosition.x, 3.0f, 1e-3f);
    EXPECT_NEAR(drag.getEventData()->pointerPressRaycast.worldPosition.y, -5.0f, 1e-4f);
    pointer->release(0, over(3.0f, 0));
    frame();
    EXPECT_EQ(*clicked, 0) << "a release 3 units away is no click";
    // Moves 0.3 units between press and release, within the click limit of 1.
    pointer->press(0, over(2, 2));
    pointer->release(0, over(2.3f, 2));
    frame();
    EXPECT_EQ(*clicked, 1);
}

TEST_F(GlobalInputTest, ADisabledTriggerPassesNothingOnAndUIControlsComeFirst) {
    GlobalDragHandler& drag = handler<GlobalDragHandler>(1.0f);
    int* fired = count(drag);
    frame();
    GlobalInputTrigger::Instance().setEnabled(false);
    pointer->press(0, over(0, 0));
    pointer->move(0, over(3, 0));
    frame();
    EXPECT_EQ(*fired, 0);
    GlobalInputTrigger::Instance().setEnabled(true);
    // Ends the first pointer's press, so the second part starts afresh with pointer 1.
    pointer->release(0, over(3, 0));

    SceneObject& canvas = object("canvas");
    canvas.addComponent<Canvas>();
    canvas.createChild("backdrop").addComponent<Panel>(); // fills the canvas, so the screen
    // The trigger is enabled again and the drag is the same 3 units, so only the panel in front
    // can keep the count at 0.
    pointer->press(1, over(0, 0));
    pointer->move(1, over(3, 0));
    frame();
    EXPECT_EQ(*fired, 0) << "the press went to the control, not the level";
}

} // namespace
