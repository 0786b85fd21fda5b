/*
 * Checks the rectangles that layouts work out on the screen, and the order in which a canvas lists
 * its graphics. The tests add objects under the fixture's canvas, set anchors, pivot, size and
 * offset, and compare the resulting screen rectangles with worked values. The screen size and the
 * canvas's match setting give a scale factor, which then multiplies sizes and offsets but not
 * anchors. y grows upwards, so a rectangle's position is its lower left corner.
 */
#include "ui/UiTest.h"

#include "platform/ui/Panel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;

namespace {

class LayoutTest : public UiTesting::UiTest {};

struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, size, offset;
    ScreenRect expected; // on the 800 x 600 screen at scale 1
};

TEST_F(LayoutTest, AnchorsPivotSizeAndOffsetPlaceTheRectangle) {
    // On each axis the extent is the anchor span plus the size, and the position is the span's
    // start plus pivot times span plus offset, minus pivot times the extent. Top-right corner: 800
    // - 10 - 100 = 690. Stretched with a margin: the width is 800 - 20 = 780 and x is 0.5 * 800 -
    // 0.5 * 780 = 10, so a negative size leaves half the margin on either side.
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {{350, 275}, {100, 50}}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {{10, 20}, {100, 50}}},
        {"top-right corner, inset", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {{690, 530}, {100, 50}}},
        {"pivot in the middle of a corner anchor",
         {0, 1},
         {0, 1},
         {0.5f, 0.5f},
         {100, 50},
         {0, 0},
         {{-50, 575}, {100, 50}}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {{10, 20}, {780, 560}}},
        {"a bar along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 40}, {0, 0}, {{0, 560}, {800, 40}}},
        {"stretched and moved", {0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {0, 0}, {5, 5}, {{205, 5}, {400, 300}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& item = canvas->sceneObject().createChild(c.name);
        RectTransform& layout = item.addComponent<RectTransform>();
        layout.anchorMin = c.anchorMin;
        layout.anchorMax = c.anchorMax;
        layout.pivot = c.pivot;
        layout.size = c.size;
        layout.offset = c.offset;
        const ScreenRect rect = layout.screenRect();
        EXPECT_FLOAT_EQ(rect.position.x, c.expected.position.x);
        EXPECT_FLOAT_EQ(rect.position.y, c.expected.position.y);
        EXPECT_FLOAT_EQ(rect.size.x, c.expected.size.x);
        EXPECT_FLOAT_EQ(rect.size.y, c.expected.size.y);
    }
}

TEST_F(LayoutTest, TheCanvasScalesFromItsReferenceResolutionToTheScreen) {
    struct ScaleCase {
        glm::vec2 screen;
        float match;
        float scale;
    };
    // With the 800 x 600 reference, match blends the logarithms of the two ratios. 1600 x 300 has
    // the ratios 2 and 0.5, whose logarithms cancel at match 0.5 and give 1; a plain average would
    // give 1.25.
    const ScaleCase cases[] = {
        {{1600, 1200}, 0.0f, 2.0f},
        {{1600, 1200}, 1.0f, 2.0f},
        {{1600, 600}, 0.0f, 2.0f},            // follows the width
        {{1600, 600}, 1.0f, 1.0f},            // follows the height
        {{1600, 600}, 0.5f, std::sqrt(2.0f)}, // halfway in log space
        {{1600, 300}, 0.5f, 1.0f},            // twice as wide, half as high
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        Screen::setSize(c.screen);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    }
    canvas->referenceResolution = {0, 0};
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f) << "no reference resolution: no scaling";
}

TEST_F(LayoutTest, SizesAndOffsetsScaleWhileAnchorsFollowTheScreen) {
    Screen::setSize({1600, 1200}); // scale 2
    SceneObject& corner = place("corner", {10, 20}, {100, 50});
    EXPECT_EQ(Canvas::screenRectOf(corner), (ScreenRect{{20, 40}, {200, 100}}));

    // A child of a scaled parent: anchors are fractions of the parent, its size is scaled.
    SceneObject& badge = corner.createChild("badge");
    RectTransform& layout = badge.addComponent<RectTransform>();
    layout.anchorMin = layout.anchorMax = {0.5f, 0};
    layout.pivot = {0.5f, 0};
    layout.size = {20, 20};
    // The parent spans x 20 to 220, so the anchor 0.5 lies at 120. The badge is 20 * 2 = 40 wide,
    // and its pivot puts the left edge at 120 - 20 = 100.
    EXPECT_EQ(layout.screenRect(), (ScreenRect{{100, 40}, {40, 40}}));
}

TEST_F(LayoutTest, AnObjectWithoutALayoutFillsItsParentAndAllElementsListsTheDrawingOrder) {
    SceneObject& box = place("box", {100, 100}, {300, 200});
    box.addComponent<Panel>();
    SceneObject& fill = box.createChild("fill");
    fill.addComponent<Panel>();
    SceneObject& later = place("later", {0, 0}, {10, 10});
    later.addComponent<Panel>();
    SceneObject& hidden = place("hidden", {0, 0}, {10, 10});
    hidden.addComponent<Panel>();
    hidden.setActive(false);
    // Here the object stays active and the graphic alone is disabled, the other way for an element
    // to drop out.
    place("off", {0, 0}, {10, 10}).addComponent<Panel>().setEnabled(false);

    EXPECT_EQ(Canvas::screenRectOf(fill), (ScreenRect{{100, 100}, {300, 200}}));
    const std::vector<UIElement> elements = Canvas::allElements();
    // Stops the test on a wrong count, since the lines below index the list.
    ASSERT_EQ(elements.size(), 3u) << "inactive objects and disabled graphics are left out";
    EXPECT_EQ(&elements[0].graphic->sceneObject(), &box);
    EXPECT_EQ(&elements[1].graphic->sceneObject(), &fill) << "children draw over their parent";
    EXPECT_EQ(&elements[2].graphic->sceneObject(), &later) << "later siblings draw over earlier ones";
    EXPECT_EQ(elements[1].rect, (ScreenRect{{100, 100}, {300, 200}}));
}

} // namespace
