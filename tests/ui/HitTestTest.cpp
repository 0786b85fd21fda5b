/*
 * Tests which object a press reaches: the topmost graphic, the control that graphic belongs to, or
 * the world behind the user interface. Taps and drags go through the pointer input, and click
 * counters on the buttons and on one world object show where they ended up. Some tests also ask
 * Canvas::raycast directly. Buttons overlap on purpose, so sibling order, canvas order, groups and
 * clipping decide the outcome.
 */
#include "ui/UiTest.h"

#include "platform/input/PointerEventData.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

using UiTesting::ClickCounter;

class HitTestTest : public UiTesting::UiTest {
protected:
    SceneObject* world = nullptr;

    void SetUp() override {
        UiTest::SetUp();
        // Whatever the user interface lets through lands on one world object, seen by the main camera.
        object("camera").addComponent<Camera>();
        world = &object("world");
        world->addComponent<ClickCounter>();
        // Stands in for physics: each ray hits the world object, whatever its direction or mask. A
        // click counted there thus means the user interface let the press through.
        pointer->setRaycaster([this](const Ray&, std::uint32_t) -> std::optional<PointerRaycastResult> {
            PointerRaycastResult hit;
            hit.sceneObject = Ref<SceneObject>(world);
            return hit;
        });
    }
    // The panel is the graphic that can be hit; the button is the control that acts on it.
    Button& button(SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
        SceneObject& made = place(parent, name, position, size);
        made.addComponent<Panel>();
        return made.addComponent<Button>();
    }
    Button& button(const std::string& name, glm::vec2 position, glm::vec2 size) {
        return button(canvas->sceneObject(), name, position, size);
    }
    int worldClicks() const { return world->getComponent<ClickCounter>()->clicks; }
};

TEST_F(HitTestTest, TheTopmostGraphicTakesThePressAndTheWorldGetsTheRest) {
    Button& under = button("under", {100, 100}, {200, 100});
    Button& over = button("over", {200, 100}, {200, 100}); // a later sibling, overlapping on x 200..300
    // The counters keep running through the test, so later expectations are totals, not clicks
    // since the last tap.
    int* underClicks = clicks(under);
    int* overClicks = clicks(over);

    // "under" spans x 100 to 300 and "over" 200 to 400: x 250 lies on both, x 150 on "under"
    // alone.
    tap({250, 150});
    EXPECT_EQ(*overClicks, 1) << "the later sibling is drawn on top and wins";
    EXPECT_EQ(*underClicks, 0);
    tap({150, 150});
    EXPECT_EQ(*underClicks, 1);
    tap({600, 500});
    EXPECT_EQ(worldClicks(), 1) << "no user interface there: the world ray";

    // A label on a button passes the press to the button; a panel without a control keeps it.
    SceneObject& label = place(under.sceneObject(), "label", {0, 0}, {50, 50});
    label.addComponent<Text>().text = "Go";
    // The label covers 100 to 150 on both axes, so this tap lands on its text rather than on the
    // button's own panel.
    tap({110, 110});
    EXPECT_EQ(*underClicks, 2);
    SceneObject& cover = place("cover", {500, 400}, {100, 100});
    cover.addComponent<Panel>();
    tap({550, 450});
    EXPECT_EQ(worldClicks(), 1) << "a plain panel still shields the world";

    cover.getComponent<Panel>()->raycastTarget = false;
    tap({550, 450});
    EXPECT_EQ(worldClicks(), 2) << "a graphic that is no raycast target lets presses through";
    // The cover was the one graphic at this point, so nothing is left to hit.
    EXPECT_EQ(Canvas::raycast({550, 450}), nullptr);
}

TEST_F(HitTestTest, ALaterCanvasLiesOverAnEarlierOne) {
    Button& below = button("below", {0, 0}, {400, 300});
    SceneObject& top = object("top canvas");
    top.addComponent<Canvas>().referenceResolution = {800, 600};
    Button& above = button(top, "above", {0, 0}, {100, 100});
    // Buttons of both canvases cover this point, and the later canvas wins. At (200, 200) the top
    // canvas has no graphic, so the search goes on to the one below.
    EXPECT_EQ(Canvas::raycast({50, 50}), &above.sceneObject());
    EXPECT_EQ(Canvas::raycast({200, 200}), &below.sceneObject());
}

TEST_F(HitTestTest, CanvasGroupsDecideWhatBlocksAndWhatActs) {
    Button& back = button("back", {100, 100}, {300, 300});
    SceneObject& panel = place("panel", {100, 100}, {300, 300});
    // The panel object has no graphic of its own; what covers "back" is the button "front", and
    // the group rules over it from above.
    CanvasGroup& group = panel.addComponent<CanvasGroup>();
    Button& front = button(panel, "front", {0, 0}, {300, 300});
    int* backClicks = clicks(back);
    int* frontClicks = clicks(front);

    group.interactable = false;
    tap({200, 200});
    EXPECT_EQ(*frontClicks, 0) << "a group that is not interactable switches its controls off";
    EXPECT_EQ(*backClicks, 0) << "... but they still cover what is behind them";
    EXPECT_EQ(worldClicks(), 0);
    EXPECT_FALSE(front.IsInteractable());

    // The group is still not interactable here, so "front" neither acts nor blocks.
    group.blocksRaycasts = false;
    tap({200, 200});
    EXPECT_EQ(*backClicks, 1) << "a group that does not block lets presses through to the control behind";

    group.interactable = true;
    group.blocksRaycasts = true;
    group.setEnabled(false);
    back.setInteractable(false);
    tap({200, 200});
    EXPECT_EQ(*frontClicks, 1) << "a disabled group has no say";
    // With both out of the scene nothing covers the point. The world count goes from 0 to 1, which
    // also shows that none of the earlier taps leaked through.
    back.sceneObject().setActive(false);
    panel.setActive(false);
    tap({200, 200});
    EXPECT_EQ(worldClicks(), 1);
}

TEST_F(HitTestTest, AScrollViewHidesAndShieldsWhatLiesOutsideItsViewport) {
    SceneObject& view = place("view", {100, 100}, {200, 100});
    // No content is assigned: clipping to the viewport has to work from the scroll view alone.
    view.addComponent<ScrollView>();
    Button& inside = button(view, "inside", {0, 0}, {200, 300}); // reaches far above the viewport
    int* insideClicks = clicks(inside);

    tap({150, 150});
    EXPECT_EQ(*insideClicks, 1);
    // The button reaches up to y 400 but the viewport ends at 200, so the tap passes to the world.
    tap({150, 300}); // over the button, outside the viewport
    EXPECT_EQ(*insideClicks, 1);
    EXPECT_EQ(worldClicks(), 1);
    const std::vector<UIElement> elements = Canvas::allElements();
    // Just the button's panel is a graphic here, and its clip is the viewport in screen
    // coordinates.
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].clip, (ScreenRect{{100, 100}, {200, 100}}));
}

// The later canvas in the scene is on top, whatever order the canvases were switched on in; one
// switched off takes no hits, and one switched on again is back in its place.
TEST_F(HitTestTest, CanvasesTakeHitsInSceneOrderWhateverOrderTheyWereSwitchedOnIn) {
    Canvas* canvases[2];
    Button* buttons[2];
    int* counts[2];
    for (int i = 0; i < 2; ++i) {
        SceneObject& root = object("canvas " + std::to_string(i));
        canvases[i] = &root.addComponent<Canvas>();
        canvases[i]->referenceResolution = {800, 600};
        // Both start switched off, so the order of switching on can be chosen below.
        canvases[i]->setEnabled(false);
        buttons[i] = &button(root, "button", {100, 100}, {100, 100});
        counts[i] = clicks(*buttons[i]);
    }
    // The reverse of scene order: if the latest one switched on went on top, canvas 0 would take
    // the first tap.
    canvases[1]->setEnabled(true);
    canvases[0]->setEnabled(true);
    tap({150, 150});
    EXPECT_EQ(*counts[1], 1) << "the later one in the scene is on top";
    canvases[1]->setEnabled(false);
    tap({150, 150});
    EXPECT_EQ(*counts[0], 1);
    canvases[1]->setEnabled(true);
    tap({150, 150});
    EXPECT_EQ(*counts[1], 2);
    // Canvas 0 has just the one click from while canvas 1 was off.
    EXPECT_EQ(*counts[0], 1);
}

TEST_F(HitTestTest, AButtonClicksOnlyWhenThePressIsReleasedOverIt) {
    Button& play = button("play", {100, 100}, {100, 100});
    int* playClicks = clicks(play);

    drag({150, 150}, {400, 400});
    EXPECT_EQ(*playClicks, 0) << "released away from it";
    EXPECT_EQ(worldClicks(), 0) << "nor does the world hear a press that began on the button";
    // The press lands on the world object, so the release over the button must not count as its
    // click.
    drag({400, 400}, {150, 150});
    EXPECT_EQ(*playClicks, 0) << "a press that began elsewhere";
    // Both ends lie inside the button's square from 100 to 200, so the movement between them does
    // not spoil the click.
    drag({150, 150}, {190, 110});
    EXPECT_EQ(*playClicks, 1) << "moved, but released over it";

    play.interactable = false;
    tap({150, 150});
    EXPECT_EQ(*playClicks, 1);
}

} // namespace
