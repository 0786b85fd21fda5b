/*
 * Checks that a snap turns quick drags into eased moves of one page and ignores slow drags, drags
 * past an end and drags made while a move runs. Drag events go straight to the snap, without the
 * pointer layer, and frames are then stepped so that the view's normalized position can be read.
 * build() has to run first, because the other helpers use the view and the snap it creates.
 */
#include "ui/menu/ScrollSnap.h"
#include "platform/ui/ScrollView.h"
#include "ui/UiTest.h"

#include <gtest/gtest.h>

using namespace Platform;
using Tessaro::UI::Orientation;
using Tessaro::UI::ScrollSnap;

namespace {

// A 400 x 300 view whose content holds `pages` pages side by side (or stacked).
class ScrollSnapTest : public UiTesting::UiTest {
protected:
    ScrollView* view = nullptr;
    ScrollSnap* snap = nullptr;

    void build(int pages, Orientation orientation = Orientation::Horizontal) {
        SceneObject& viewport = place("view", {0, 0}, {400, 300});
        // Kept inactive until the content and the orientation are set, so the snap becomes active
        // with its setup complete.
        viewport.setActive(false);
        SceneObject& contentObject = place(viewport, "content", {0, 0}, glm::vec2(400, 300));
        auto& content = *contentObject.getComponent<RectTransform>();
        const glm::vec2 pageCount = orientation == Orientation::Horizontal ? glm::vec2(pages, 1) : glm::vec2(1, pages);
        // With no pages the maximum still leaves a content of one page, 400 x 300, instead of one
        // without width.
        content.size = glm::vec2(400, 300) * glm::max(pageCount, glm::vec2(1));
        for (int i = 0; i < pages; ++i) {
            place(contentObject, "page" + std::to_string(i), glm::vec2(0), {400, 300});
        }
        view = &viewport.addComponent<ScrollView>();
        view->content = Ref<RectTransform>(&content);
        snap = &viewport.addComponent<ScrollSnap>();
        snap->orientation = orientation;
        viewport.setActive(true);
        frame();
    }

    float axisPosition() const {
        return snap->orientation == Orientation::Horizontal ? view->HorizontalNormalizedPosition()
                                                            : view->VerticalNormalizedPosition();
    }
    void setAxisPosition(float value) {
        snap->orientation == Orientation::Horizontal ? view->setHorizontalNormalizedPosition(value)
                                                     : view->setVerticalNormalizedPosition(value);
    }

    // One drag event of a gesture pressed pressedAgo seconds ago.
    void swipe(float delta, double pressedAgo = 0.1) {
        PointerEventData data;
        data.delta = snap->orientation == Orientation::Horizontal ? glm::vec2(delta, 0) : glm::vec2(0, delta);
        // The default of 0.1 s makes a 40 px drag count as 400 px per second.
        data.pressTime = engine.time().unscaledTime() - pressedAgo;
        snap->onPointerDrag(data);
    }
};

TEST_F(ScrollSnapTest, TakesTheViewOverAndAFastSwipeEasesOnePageOnWhileFurtherSwipesWait) {
    build(5);
    EXPECT_FALSE(view->horizontal || view->vertical || view->inertia) << "only the snap moves the view";
    // Five pages lie a quarter apart, so 0.5 is page 2, the next page is at 0.75 and half way
    // there is 0.625.
    setAxisPosition(0.5f);
    swipe(-40);
    EXPECT_TRUE(snap->locked);
    frames(6); // 0.1 s: eased, so still short of half way
    EXPECT_GT(axisPosition(), 0.5f);
    EXPECT_LT(axisPosition(), 0.625f);
    swipe(-40); // during the animation: ignored
    frames(10);
    EXPECT_NEAR(axisPosition(), 0.75f, 1e-4f);
    EXPECT_FALSE(snap->locked);
    swipe(60); // a positive delta goes one page back
    frames(20);
    EXPECT_NEAR(axisPosition(), 0.5f, 1e-4f);
}

TEST_F(ScrollSnapTest, TheCurrentPageRoundsHalvesToTheEvenPage) {
    build(5);
    // Position times 4 gives 0.5, 1.5, 1.2 and 4. Rounding halves up would give page 1 for the
    // first.
    for (const auto& [position, page] :
         std::vector<std::pair<float, int>>{{0.125f, 0}, {0.375f, 2}, {0.3f, 1}, {1.0f, 4}}) {
        setAxisPosition(position);
        EXPECT_EQ(snap->currentPage(), page) << position;
    }
}

TEST_F(ScrollSnapTest, SwipesPastEitherEndOrOnASinglePageDoNothing) {
    struct Case {
        int pages;
        float position;
        float delta;
    };
    for (const Case& c : {Case{5, 0.0f, 50}, Case{5, 1.0f, -50}, Case{1, 0.0f, -50}, Case{0, 0.0f, 50}}) {
        SCOPED_TRACE(testing::Message() << c.pages << " pages at " << c.position << ", delta " << c.delta);
        build(c.pages);
        setAxisPosition(c.position);
        const float before = axisPosition();
        swipe(c.delta);
        frames(20);
        EXPECT_FALSE(snap->locked);
        EXPECT_FLOAT_EQ(axisPosition(), before);
        // The next pass builds another view under the same canvas, so the old one goes first.
        engine.destroy(view->sceneObject());
        frame();
    }
}

TEST_F(ScrollSnapTest, SlowMovesAreNotSwipesHoweverLongTheGameHasRun) {
    build(3, Orientation::Vertical);
    snap->swipeSpeedSensitivity = 100; // pixels per second
    setAxisPosition(0.0f);
    swipe(-5, 1.0); // 5 px after a second: a slow drag
    EXPECT_FALSE(snap->locked);
    // A speed taken from the time since start-up would be 30 px over 60 s, far below 100; taken
    // from the press it is 300.
    frames(240, 0.25f); // a minute in, a swipe counts just as at start-up
    swipe(-30, 0.1);
    EXPECT_TRUE(snap->locked);
    frames(20);
    // Three pages lie half apart, so one page on from 0 is 0.5.
    EXPECT_NEAR(axisPosition(), 0.5f, 1e-4f);
}

} // namespace
