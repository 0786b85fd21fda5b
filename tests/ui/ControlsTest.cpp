/*
 * Tests the slider, toggle and scroll view by sending pointer input through a canvas and reading
 * the controls' state after the frames that process it. Each fixture lays its control out at round
 * pixel positions, so expected values follow from simple fractions of the track or of the scroll
 * distance. Listeners record the reported changes, which lets the tests check that a change is
 * reported once and that no change is reported as none.
 */
#include "ui/UiTest.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Platform;

namespace {

class SliderTest : public UiTesting::UiTest {
protected:
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;

    // A track from x 100 to 300 with a fill and a handle, range 0 to 10.
    void SetUp() override {
        UiTest::SetUp();
        SceneObject& track = place("track", {100, 100}, {200, 20});
        track.addComponent<Panel>();
        slider = &track.addComponent<Slider>();
        slider->minValue = 0;
        slider->maxValue = 10;
        fill = &layoutOf(place(track, "fill", {0, 0}, {0, 0}));
        fill->sceneObject().addComponent<Panel>();
        handle = &layoutOf(place(track, "handle", {0, 0}, {10, 20}));
        // The handle's middle, not its left edge, goes on the anchor: at value 4 its centre is at
        // 100 + 0.4 * 200 = 180.
        handle->pivot = {0.5f, 0};
        handle->sceneObject().addComponent<Panel>();
        slider->fillRect = Ref<RectTransform>(fill);
        slider->handleRect = Ref<RectTransform>(handle);
        // The listener writes into the fixture, and the subscription is held by the fixture too,
        // so neither is left without the other.
        connections += slider->OnValueChanged().addListener([this](float value) { changes.push_back(value); });
        // Lets the slider start up before a test touches it; this must report nothing, as the
        // first test compares the whole list of changes.
        frame();
    }
    static RectTransform& layoutOf(SceneObject& placed) { return *placed.getComponent<RectTransform>(); }
};

TEST_F(SliderTest, PressingAndDraggingAlongTheTrackSetsTheValueWithinTheRange) {
    // x 150 is 50 of the track's 200 pixels, a quarter of the range 0 to 10.
    pointer->press(0, {150, 110});
    frame();
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f) << "a press sets the value where it lands";
    pointer->move(0, {250, 110});
    frame();
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
    pointer->move(0, {500, 300}); // far past the right end, off the track
    frame();
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    // Move and release arrive in the same frame, and the move must still count. x 20 lies left of
    // the track, so the value stops at the minimum.
    pointer->move(0, {20, 110});
    pointer->release(0, {20, 110});
    frame();
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    // One report for each new value; the release adds none.
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.5f, 10.0f, 0.0f}));

    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.0f);
    // No frame runs after this, so setValue itself has to move the fill and the handle.
    slider->setValue(4);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.4f) << "the fill reaches the value";
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.4f);
    EXPECT_FLOAT_EQ(handle->screenRect().center().x, 180.0f) << "the handle sits on the value";
}

TEST_F(SliderTest, ValuesAreClampedRoundedAndReportedOnlyWhenTheyChange) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    // A range given as 10 to 0 acts like 0 to 10, so 12 becomes 10 and -1 becomes 0. In the empty
    // range 5 to 5 each value becomes 5.
    const Case cases[] = {
        {0, 10, false, 12, 10}, {0, 10, false, -3, 0},      {0, 10, true, 2.6f, 3},
        {0, 10, true, 2.4f, 2}, {-80, 20, false, -12, -12}, {10, 0, false, 12, 10}, // a range given high to low
        {10, 0, false, -1, 0},  {5, 5, false, 9, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << (c.whole ? " whole" : "") << " set " << c.set);
        // The fields are written directly, which leaves the old value in place until setValue fits
        // the new one to the range.
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        slider->setValue(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.expected);
    }

    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = false;
    slider->setValue(6);
    // Forgets what the cases above reported, so the list below starts from the value 6.
    changes.clear();
    slider->setValue(6);
    EXPECT_TRUE(changes.empty()) << "the same value again is no change";
    // Unlike the plain field, the setter fits the value at once: 6 becomes 5 and is reported.
    slider->setMaxValue(5);
    EXPECT_FLOAT_EQ(slider->Value(), 5.0f) << "a shrinking range takes the value with it";
    // 5 is whole already and lies within 4.5 to 5, so these two setters report nothing. It is the
    // top of that range, hence the normalized value 1.
    slider->setWholeNumbers(true);
    slider->setMinValue(4.5f);
    EXPECT_EQ(changes, (std::vector<float>{5.0f}));
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1.0f);

    // Whole numbers while dragging: x 155 is 2.75 of 10.
    slider->setMinValue(0);
    slider->setMaxValue(10);
    // Press and release share a frame, and the press still sets the value; 2.75 then rounds to 3.
    pointer->press(0, {155, 110});
    pointer->release(0, {155, 110});
    frame();
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointerButNotCode) {
    // The group sits on the canvas, above the slider in the tree, and still governs it. Without it
    // the drag would end at 7.5.
    canvas->sceneObject().addComponent<CanvasGroup>().interactable = false;
    drag({150, 110}, {250, 110});
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    slider->setValue(5);
    EXPECT_FLOAT_EQ(slider->Value(), 5.0f);
}

TEST_F(SliderTest, AValueOutsideTheRangeFromBeforeItsCreationIsBroughtInQuietly) {
    SceneObject& late = canvas->sceneObject().createChild("late");
    // While the object is inactive the slider has not started up, so the raw field can hold a
    // value outside the range.
    late.setActive(false);
    Slider& pending = late.addComponent<Slider>();
    pending.value = 7;
    int raised = 0;
    // Listening starts before activation, so a report made while the value is brought in would be
    // counted.
    connections += pending.OnValueChanged().addListener([&](float) { ++raised; });
    late.setActive(true);
    // The range was left at its default, whose upper end is 1, so 7 comes down to 1.
    EXPECT_FLOAT_EQ(pending.Value(), 1.0f);
    EXPECT_EQ(raised, 0);
}

// Adds nothing to the base fixture; it gives the toggle tests a suite name of their own.
class ToggleTest : public UiTesting::UiTest {};

TEST_F(ToggleTest, AClickFlipsItAndTheCheckMarkFollows) {
    SceneObject& box = place("box", {100, 100}, {40, 40});
    box.addComponent<Panel>();
    Toggle& toggle = box.addComponent<Toggle>();
    // Placed relative to the box, the mark covers 110 to 130 on both axes. A tap at 105 therefore
    // hits the box beside it, and one at 120 the mark itself.
    SceneObject& mark = place(box, "mark", {10, 10}, {20, 20});
    toggle.graphic = Ref<Graphic>(mark.addComponent<Panel>());
    std::vector<bool> changes;
    connections += toggle.OnValueChanged().addListener([&](bool on) { changes.push_back(on); });
    frame();
    EXPECT_FALSE(mark.getComponent<Panel>()->enabled()) << "off at the start: no check mark";

    tap({105, 105});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(mark.getComponent<Panel>()->enabled());
    tap({120, 120}); // on the check mark: it belongs to the toggle
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(mark.getComponent<Panel>()->enabled());
    // It is off already, so this reports nothing, and neither does the tap while the toggle is not
    // interactable. Code may still switch it on, which gives the third report.
    toggle.setIsOn(false);
    toggle.setInteractable(false);
    tap({105, 105});
    EXPECT_FALSE(toggle.IsOn());
    toggle.setIsOn(true);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true})) << "only changes are reported";
}

class ScrollViewTest : public UiTesting::UiTest {
protected:
    ScrollView* view = nullptr;
    RectTransform* content = nullptr;

    // A 200 x 100 viewport at (100, 100) onto a 600 x 300 content hung from its top-left corner:
    // 400 pixels to scroll across, 200 down.
    void SetUp() override {
        UiTest::SetUp();
        SceneObject& viewport = place("view", {100, 100}, {200, 100});
        viewport.addComponent<Panel>();
        view = &viewport.addComponent<ScrollView>();
        SceneObject& inner = viewport.createChild("content");
        content = &inner.addComponent<RectTransform>();
        // Anchors and pivot at the top-left corner (y runs upwards) make a zero offset mean
        // "scrolled to the top left".
        content->anchorMin = content->anchorMax = content->pivot = {0, 1};
        content->size = {600, 300};
        view->content = Ref<RectTransform>(content);
        frame();
    }
    void expectPosition(glm::vec2 expected, const char* why = "") {
        EXPECT_NEAR(view->HorizontalNormalizedPosition(), expected.x, 1e-5f) << why;
        EXPECT_NEAR(view->VerticalNormalizedPosition(), expected.y, 1e-5f) << why;
    }
};

TEST_F(ScrollViewTest, DragsMoveTheContentAndStopAtItsEnds) {
    // With inertia the content could glide on after each release and blur the exact positions
    // checked here.
    view->inertia = false;
    expectPosition({0, 1}); // the top-left part shows
    drag({250, 150}, {150, 150});
    expectPosition({0.25f, 1}, "dragged 100 pixels left: a quarter across");
    // The vertical position is 1 at the top and 0 at the bottom, so pulling the content up by 50
    // of 200 pixels lowers it from 1 to 0.75.
    drag({250, 150}, {250, 200});
    expectPosition({0.25f, 0.75f}, "dragged 50 up: a quarter down");
    // Far left and far down: across, the content runs to its right end; downwards, it returns to
    // its top.
    drag({250, 150}, {-1000, -1000});
    expectPosition({1, 1}, "past the ends, each axis stops at its end");
    drag({150, 150}, {1000, 1000});
    expectPosition({0, 0});
    EXPECT_NEAR(content->screenRect().position.x, 100.0f, 1e-3f) << "the content's left edge on the viewport's";
    EXPECT_NEAR(content->screenRect().position.y, 100.0f, 1e-3f);

    // The setter clamps as well: 2.0 becomes 1. Half of the 400 pixels across puts the content's
    // left edge at 100 - 200 = -100.
    view->setNormalizedPosition({0.5f, 2.0f});
    expectPosition({0.5f, 1.0f});
    EXPECT_NEAR(content->screenRect().position.x, -100.0f, 1e-3f);
}

TEST_F(ScrollViewTest, LockedAxesAndContentThatFitsDoNotScroll) {
    view->inertia = false;
    view->vertical = false;
    drag({250, 150}, {150, 50});
    expectPosition({0.25f, 1});
    view->horizontal = false;
    // The same drag as before; with the horizontal axis free it would have reached 0.5.
    drag({250, 150}, {150, 50});
    expectPosition({0.25f, 1}, "both axes locked: drags only reach the components beside it");
    view->horizontal = view->vertical = true;

    // 150 x 80 fits into 200 x 100, so there is no distance to scroll and both positions read 0,
    // even the vertical one that read 1 at the top.
    content->offset = {0, 0};
    content->size = {150, 80};
    drag({250, 150}, {150, 50});
    expectPosition({0, 0});
    EXPECT_NEAR(content->screenRect().position.x, 100.0f, 1e-3f) << "content that fits stays where it is";
}

TEST_F(ScrollViewTest, AFlickGlidesOnSlowsDownAndStopsAtTheEnd) {
    // Press and move go into separate frames, so the speed is measured over exactly one frame of
    // 1/60 s. Leftward motion is negative.
    pointer->press(0, {250, 150});
    frame();
    pointer->move(0, {240, 150}); // 10 pixels in one frame: 600 pixels a second
    frame();
    const float released = view->HorizontalNormalizedPosition();
    EXPECT_NEAR(released, 10.0f / 400.0f, 1e-5f);
    EXPECT_NEAR(view->Velocity().x, -600.0f, 1e-2f);
    pointer->release(0, {240, 150});
    frames(10);
    // At the full 600 pixels a second, ten frames would cover 100 pixels, or 0.25. The glide must
    // manage at least 0.1 of that while losing less than half its speed.
    EXPECT_GT(view->HorizontalNormalizedPosition(), released + 0.1f) << "it glides on";
    EXPECT_GT(view->Velocity().x, -600.0f) << "slowing down";
    EXPECT_LT(view->Velocity().x, -300.0f);
    frames(600);
    EXPECT_EQ(view->Velocity(), glm::vec2(0.0f)) << "and comes to rest";
    EXPECT_LT(view->HorizontalNormalizedPosition(), 1.0f);

    // A hard flick ends at the end.
    pointer->press(0, {250, 150});
    // 100 pixels within one frame, ten times the move above, so the content reaches its end inside
    // the 30 frames; the speed must drop to zero there.
    pointer->move(0, {150, 150});
    frame();
    pointer->release(0, {150, 150});
    frames(30);
    EXPECT_FLOAT_EQ(view->HorizontalNormalizedPosition(), 1.0f);
    EXPECT_EQ(view->Velocity(), glm::vec2(0.0f));

    // Without inertia the content stays where the drag left it.
    view->setHorizontalNormalizedPosition(0);
    view->inertia = false;
    pointer->press(0, {250, 150});
    frame();
    pointer->move(0, {240, 150});
    frame();
    pointer->release(0, {240, 150});
    frames(10);
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 10.0f / 400.0f, 1e-5f);
}

} // namespace
