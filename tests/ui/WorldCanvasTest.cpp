/*
 * Tests a canvas standing in the world as a board: where its layout points lie, how camera rays
 * meet it, how large it appears and which object takes a press. The tests start from a point in
 * canvas units, carry it to the world and through the camera to the screen, then send that screen
 * point back as a ray or a pointer press. The fixture reuses the base canvas as the board, so
 * controls placed without a parent land on it. Distances are in metres from the camera, and a
 * block at a chosen distance stands in for the rest of the world.
 */
#include "platform/Transform.h"
#include "platform/input/PointerEventData.h"
#include "platform/input/PointerInput.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/UiTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace Platform;

namespace {

using UiTesting::ClickCounter;

// The 800 x 600 screen and its pointer layer, a camera at the origin looking along +Z, and the
// canvas turned into a board 400 x 200 canvas units at 100 to the metre (4 m x 2 m) standing 5 m
// ahead of it, its centre at eye height 1 m up. The world ray meets a block only at the distance a
// test gives.
class WorldCanvasTest : public UiTesting::UiTest {
protected:
    Camera* camera = nullptr;
    // The same object as the base's canvas, under a name that says what it has become.
    Canvas* board = nullptr;
    SceneObject* block = nullptr;
    // Empty means that the world ray meets nothing. It is read at the time of a cast, so a test
    // can change it between taps.
    std::optional<float> blockDistance;

    void SetUp() override {
        // The base creates the pointer layer and the canvas that the rest of this method changes.
        UiTest::SetUp();
        camera = &object("camera").addComponent<Camera>();
        block = &object("block");
        block->addComponent<ClickCounter>();
        // Replaces the base's raycaster, which meets nothing. The ray's direction plays no part in
        // whether the block is hit, only in where, so a test controls the order of board and block
        // by distance alone.
        pointer->setRaycaster([this](const Ray& ray, std::uint32_t) -> std::optional<PointerRaycastResult> {
            if (!blockDistance) {
                return std::nullopt;
            }
            PointerRaycastResult hit;
            hit.sceneObject = Ref<SceneObject>(block);
            hit.distance = *blockDistance;
            hit.worldPosition = ray.pointAt(*blockDistance);
            return hit;
        });
        board = canvas;
        board->transform().setPosition({0, 1, 5});
        board->renderMode = CanvasRenderMode::WorldSpace;
        board->referenceResolution = {400, 200};
        board->unitsPerMeter = 100;
    }

    glm::vec3 worldAt(glm::vec2 layout) const {
        // Layout points lie in the board's plane, so z is 0; the 1 in w lets the matrix apply the
        // board's position as well as its turn and scale.
        return glm::vec3(board->layoutToWorldMatrix() * glm::vec4(layout, 0.0f, 1.0f));
    }
    // The screen point where a point of the board shows.
    glm::vec2 screenAt(glm::vec2 layout) const { return glm::vec2(camera->worldToScreenPoint(worldAt(layout))); }
    // Goes through the screen on purpose, so that the pointer layer has to find the board by the
    // camera's ray.
    void tapOnBoard(glm::vec2 layout) { tap(screenAt(layout)); }
};

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(WorldCanvasTest, TheBoardIsItsReferenceSizeInMetresCentredOnItsObject) {
    // Layout starts at the bottom-left corner: half of 4 m x 2 m taken from the centre (0, 1, 5)
    // gives (-2, 0, 5).
    expectNear(worldAt({0, 0}), {-2, 0, 5});
    expectNear(worldAt({400, 200}), {2, 2, 5});
    expectNear(worldAt({200, 100}), {0, 1, 5});
    const std::optional<Bounds> bounds = board->worldBounds();
    ASSERT_TRUE(bounds);
    expectNear(bounds->min(), {-2, 0, 5});
    expectNear(bounds->max(), {2, 2, 5});
    EXPECT_FLOAT_EQ(board->scaleFactor(), 1.0f) << "the screen's size plays no part";
    EXPECT_EQ(board->pixelRect(), (ScreenRect{{0, 0}, {400, 200}}));

    // The object's transform turns and scales the board: a quarter turn puts its right edge ahead.
    board->transform().setEulerAngles({0, 90, 0});
    board->transform().setLocalScale({0.5f, 0.5f, 1});
    expectNear(worldAt({400, 100}), {0, 1, 4}); // +X turns to -Z: the right edge comes 1 m nearer
    // A turn about Y leaves heights alone. The top edge is 1 m above the centre, halved by the
    // scale: 1 + 0.5 = 1.5.
    expectNear(worldAt({200, 200}), {0, 1.5f, 5});

    // Its controls lay out in canvas units, whatever the screen.
    SceneObject& button = place("button", {40, 20}, {100, 50});
    EXPECT_EQ(Canvas::screenRectOf(button), (ScreenRect{{40, 20}, {100, 50}}));
    // A screen of another size and shape must leave the layout as it was; a screen-space canvas
    // would be rescaled by it.
    Screen::setSize({300, 900});
    EXPECT_EQ(Canvas::screenRectOf(button), (ScreenRect{{40, 20}, {100, 50}}));
    EXPECT_FLOAT_EQ(Canvas::scaleOf(button), 1.0f);
}

// From a screen point through the camera's ray onto the board and back, on boards turned, scaled,
// facing the camera and seen by a camera turned away from the axes.
TEST_F(WorldCanvasTest, ACameraRayMeetsTheBoardWhereThatPointOfTheBoardShows) {
    struct Case {
        const char* name;
        glm::vec3 position, euler, scale;
        bool faceCamera;
        glm::vec3 cameraEuler;
    };
    // The last case sets a quarter turn that facing the camera has to override.
    const Case cases[] = {
        {"square to the camera", {0, 1, 5}, {0, 0, 0}, {1, 1, 1}, false, {0, 0, 0}},
        {"turned and scaled", {1, 0, 6}, {10, 35, 5}, {0.5f, 2, 1}, false, {0, 0, 0}},
        {"seen by a turned camera", {2, 2, 4}, {0, 0, 0}, {1, 1, 1}, false, {-15, 25, 0}},
        {"edge-on but facing the camera", {2, 2, 4}, {0, 90, 0}, {1, 1, 1}, true, {-15, 25, 0}},
    };
    // The centre alone would hide a mirrored axis, since it maps to itself; the corners and the
    // two uneven points would not.
    const glm::vec2 points[] = {{0, 0}, {400, 200}, {200, 100}, {123, 77}, {390, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board->transform().setPosition(c.position);
        board->transform().setEulerAngles(c.euler);
        board->transform().setLocalScale(c.scale);
        board->faceCamera = c.faceCamera;
        camera->transform().setEulerAngles(c.cameraEuler);
        for (const glm::vec2 point : points) {
            // A round trip: layout to world to screen, then back as a ray that must meet the board
            // at the same layout point.
            const Ray ray = camera->screenPointToRay(screenAt(point));
            const std::optional<Canvas::PlaneHit> hit = board->intersect(ray);
            ASSERT_TRUE(hit) << point.x << "," << point.y;
            // In canvas units: 0.05 is half a millimetre on an unscaled board of 100 units to the
            // metre.
            EXPECT_NEAR(hit->layoutPoint.x, point.x, 0.05f);
            EXPECT_NEAR(hit->layoutPoint.y, point.y, 0.05f);
            EXPECT_NEAR(hit->distance, glm::length(worldAt(point) - camera->transform().position()), 1e-3f);
        }
        if (c.faceCamera) {
            const glm::mat4 toWorld = board->layoutToWorldMatrix();
            // The first two columns are the world directions of layout x and y. Their cross
            // product points away from the viewer, so on a board facing the camera it equals the
            // camera's forward; normalizing removes the units-per-metre scale.
            const glm::vec3 normal = glm::normalize(glm::cross(glm::vec3(toWorld[0]), glm::vec3(toWorld[1])));
            expectNear(normal, camera->transform().forward());
            expectNear(glm::normalize(glm::vec3(toWorld[0])), camera->transform().right());
        }
    }
}

TEST_F(WorldCanvasTest, RaysAlongOrAwayFromTheBoardAndBoardsWithoutSizeMeetNothing) {
    EXPECT_FALSE(board->intersect({{0, 1, 0}, {1, 0, 0}})) << "along the plane";
    EXPECT_FALSE(board->intersect({{0, 1, 0}, {0, 0, -1}})) << "away from it";
    // The plane is met from both sides, so only the ray's direction relative to it decides.
    EXPECT_TRUE(board->intersect({{0, 1, 10}, {0, 0, -1}})) << "from behind the board, towards it";
    // None of these gives a board with a size: zero and NaN yield no finite one, a negative value
    // would mirror it, and an infinite one shrinks it to a point.
    for (const float units : {0.0f, -100.0f, NAN, INFINITY}) {
        SCOPED_TRACE(units);
        board->unitsPerMeter = units;
        EXPECT_FALSE(board->intersect({{0, 1, 0}, {0, 0, 1}}));
        EXPECT_FALSE(board->worldBounds());
    }
    // Back to a valid value, so that the flat scale alone causes the miss below.
    board->unitsPerMeter = 100;
    board->transform().setLocalScale({1, 0, 1});
    EXPECT_FALSE(board->intersect({{0, 1, 0}, {0, 0, 1}})) << "scaled flat";
}

// Texts are drawn at the size a canvas unit shows at: 600 pixels of screen over the 5.77 m a 60
// degree view spans 5 m ahead.
TEST_F(WorldCanvasTest, ACanvasUnitShowsAtTheSizeTheCameraSeesIt) {
    // 600 / 5.77 is about 103.9 pixels to the metre, and at 100 units to the metre about 1.04
    // pixels to the unit.
    const float expected = 600.0f / (2.0f * std::tan(glm::radians(30.0f)) * 5.0f) / 100.0f;
    EXPECT_NEAR(board->screenPixelsPerUnit(*camera), expected, 1e-4f);
    // Measures the same size on the projected points: 200 units apart should show as about 208
    // pixels.
    const float across = glm::length(screenAt({300, 100}) - screenAt({100, 100}));
    EXPECT_NEAR(across / 200.0f, expected, 1e-3f) << "as drawn";
    board->transform().setPosition({0, 1, 2.5f});
    // Half the distance doubles the size, and the scale of 3 set next makes it 2 x 3 = 6 times the
    // first.
    EXPECT_NEAR(board->screenPixelsPerUnit(*camera), 2.0f * expected, 1e-4f);
    board->transform().setLocalScale({3, 3, 1});
    EXPECT_NEAR(board->screenPixelsPerUnit(*camera), 6.0f * expected, 1e-3f);
    board->transform().setPosition({0, 1, -5});
    EXPECT_FLOAT_EQ(board->screenPixelsPerUnit(*camera), 0.0f) << "behind the camera";
}

TEST_F(WorldCanvasTest, AButtonOnTheBoardTakesClicksWhenItIsNearerThanTheBlocks) {
    SceneObject& panel = place("panel", {0, 0}, {400, 200});
    // Covers the whole board but takes no rays, which the tap at (100, 100) relies on below.
    panel.addComponent<Panel>().raycastTarget = false;
    SceneObject& made = place("button", {250, 50}, {100, 100});
    made.addComponent<Panel>();
    made.addComponent<ClickCounter>();
    Button& button = made.addComponent<Button>();
    int* buttonClicks = clicks(button);
    ClickCounter& world = *block->getComponent<ClickCounter>();
    // The point lies at (1, 1, 5), so this is the square root of 27, about 5.2 m.
    const float boardDistance = glm::length(worldAt({300, 100}));

    tapOnBoard({300, 100});
    EXPECT_EQ(*buttonClicks, 1);
    // Refers to the counter's stored data, which the next press on the button overwrites, so it is
    // checked before any further tap.
    const PointerEventData& data = made.getComponent<ClickCounter>()->pressed;
    expectNear(data.pointerPressRaycast.worldPosition, worldAt({300, 100}));
    expectNear(data.pointerPressRaycast.worldNormal, {0, 0, -1}); // the board's face, towards the camera
    EXPECT_NEAR(data.pointerPressRaycast.distance, boardDistance, 1e-3f);
    EXPECT_EQ(data.pressEventCamera.get(), camera);

    // The expected counts are running totals that include the tap above, so the order of the cases
    // matters.
    struct Case {
        const char* name;
        std::optional<float> block;
        int buttonClicks, worldClicks;
    };
    const Case cases[] = {
        {"a block in front hides the button", 3.0f, 1, 1},
        {"a block behind it does not", 8.0f, 2, 1},
        {"a board on a block's face is in front of it", boardDistance, 3, 1},
    };
    // Blocks at 3 m and 8 m lie on either side of the board's 5.2 m. At exactly the same distance
    // the board wins, so the button's count goes up to 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        blockDistance = c.block;
        tapOnBoard({300, 100});
        EXPECT_EQ(*buttonClicks, c.buttonClicks);
        EXPECT_EQ(world.clicks, c.worldClicks);
    }
    // Left of the button, which starts at x = 250. The block is still at the last case's distance.
    tapOnBoard({100, 100});
    EXPECT_EQ(world.clicks, 2) << "a graphic that is no raycast target lets the ray on to the block";

    // The screen's user interface lies over everything in the world.
    SceneObject& overlay = object("screen canvas");
    // Left in the default screen-space mode, and its cover fills the screen, so the tap that
    // reached the button before must now end here.
    overlay.addComponent<Canvas>().referenceResolution = {800, 600};
    SceneObject& cover = place(overlay, "cover", {0, 0}, {800, 600});
    cover.addComponent<Panel>();
    cover.addComponent<ClickCounter>();
    tapOnBoard({300, 100});
    EXPECT_EQ(*buttonClicks, 3);
    EXPECT_EQ(cover.getComponent<ClickCounter>()->clicks, 1);
}

TEST_F(WorldCanvasTest, TheNearerOfTwoBoardsAlongTheRayTakesThePress) {
    SceneObject& far = place("far", {0, 0}, {400, 200});
    far.addComponent<Panel>();
    SceneObject& nearBoard = object("near board");
    nearBoard.transform().setPosition({0, 1, 3}); // between the camera and the first board
    Canvas& nearCanvas = nearBoard.addComponent<Canvas>();
    nearCanvas.renderMode = CanvasRenderMode::WorldSpace;
    nearCanvas.referenceResolution = {100, 100};
    SceneObject& small = place(nearBoard, "near", {0, 0}, {100, 100});
    small.addComponent<Panel>();

    // Asks for the hit directly, without the pointer layer, so only boards are compared.
    std::optional<CanvasRaycastHit> hit = Canvas::raycastWorld(screenAt({200, 100}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->sceneObject, &small);
    EXPECT_EQ(hit->canvas, &nearCanvas);
    // The height there is 1 x 3 / 5 = 0.6, giving about 3.06 m against 5.1 m for the board behind.
    EXPECT_NEAR(hit->distance, glm::length(glm::vec3(0, 0.6f, 3)), 1e-3f) << "where the ray to (0, 1, 5) crosses z = 3";
    // This point lies at x = -1.8 on the far board, so its ray crosses z = 3 at x = -1.08, beside
    // the small board.
    hit = Canvas::raycastWorld(screenAt({20, 100}));
    ASSERT_TRUE(hit) << "past the small board's edge";
    EXPECT_EQ(hit->sceneObject, &far);

    small.getComponent<Panel>()->raycastTarget = false;
    hit = Canvas::raycastWorld(screenAt({200, 100}));
    ASSERT_TRUE(hit) << "a board with nothing to hit there lets the ray through";
    EXPECT_EQ(hit->sceneObject, &far);

    // With the near board disabled, only the far one could still answer; its layer is then taken
    // out of the camera's event mask.
    nearCanvas.setEnabled(false);
    board->sceneObject().setLayer(Layers::IgnoreRaycast);
    camera->eventMask = ~Layers::maskOf(Layers::IgnoreRaycast);
    EXPECT_FALSE(Canvas::raycastWorld(screenAt({200, 100}))) << "a board outside the camera's event layers";
}

TEST_F(WorldCanvasTest, ABoardsOwnCameraAimsItsRaysAndTurnsIt) {
    SceneObject& panel = place("panel", {0, 0}, {400, 200});
    panel.addComponent<Panel>();
    // A second camera looking at the board from its right, square to it.
    SceneObject& side = object("side camera");
    // Ten metres along +X from the board's centre and at its height; the turn of -90 makes the
    // camera look along -X, straight at it.
    side.transform().setPosition({10, 1, 5});
    side.transform().setEulerAngles({0, -90, 0});
    Camera& sideCamera = side.addComponent<Camera>();
    board->transform().setEulerAngles({0, -90, 0}); // read by looking along -X
    board->setWorldCamera(&sideCamera);
    EXPECT_EQ(board->eventCamera(), &sideCamera);
    EXPECT_NE(Camera::main(), &sideCamera);

    // The middle of the 800 x 600 screen lies on the camera's axis, so its ray meets the board's
    // centre, (200, 100), 10 m away.
    const glm::vec2 middle(400, 300);
    std::optional<CanvasRaycastHit> hit = Canvas::raycastWorld(middle);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->camera, &sideCamera);
    EXPECT_NEAR(hit->distance, 10.0f, 1e-3f);
    EXPECT_NEAR(hit->layoutPoint.x, 200.0f, 0.05f);

    board->faceCamera = true; // already square to its camera: nothing moves
    hit = Canvas::raycastWorld(middle);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->layoutPoint.x, 200.0f, 0.05f);
    EXPECT_NEAR(hit->layoutPoint.y, 100.0f, 0.05f);

    // An inactive camera cannot aim the board's rays, even though the board still refers to it.
    side.setActive(false);
    EXPECT_EQ(board->eventCamera(), camera) << "without its own camera, the main one";
    // The board's own turn would leave it edge-on to the main camera, with the camera in its
    // plane, so a hit requires that the board turned to face the new one.
    hit = Canvas::raycastWorld(screenAt({200, 100}));
    ASSERT_TRUE(hit) << "facing the main camera now";
    EXPECT_NEAR(hit->layoutPoint.x, 200.0f, 0.05f);
}

// The board is turned away 40 degrees, so screen pixels and canvas units do not match anywhere.
TEST_F(WorldCanvasTest, SlidersAndScrollViewsFollowThePointerAlongTheBoard) {
    board->transform().setEulerAngles({0, 40, 0});
    // The track runs from x = 100 to 300 over values 0 to 10, so x = 150 gives 50 / 200 x 10 = 2.5
    // and x = 250 gives 7.5.
    SceneObject& track = place("track", {100, 20}, {200, 20});
    track.addComponent<Panel>();
    Slider& slider = track.addComponent<Slider>();
    slider.maxValue = 10;

    pointer->press(0, screenAt({150, 30}));
    frame();
    EXPECT_NEAR(slider.Value(), 2.5f, 1e-3f);
    pointer->move(0, screenAt({250, 25}));
    frame();
    EXPECT_NEAR(slider.Value(), 7.5f, 1e-3f);
    // The drag stays with the slider after leaving the track, and the value stops at the maximum.
    // Move and release share a frame, so the release must not lose the last move.
    pointer->move(0, screenAt({380, 150})); // past the right end, off the track
    pointer->release(0, screenAt({380, 150}));
    frame();
    EXPECT_FLOAT_EQ(slider.Value(), 10.0f);

    SceneObject& view = place("view", {100, 60}, {200, 100});
    ScrollView& scroll = view.addComponent<ScrollView>();
    // Without inertia the page stops with the pointer, so the distance it moved can be compared
    // exactly.
    scroll.inertia = false;
    // The page is 300 high in a view of 100, which leaves 200 units to scroll, enough for the drag
    // of 50 not to reach an end.
    SceneObject& page = place(view, "page", {0, 0}, {200, 300});
    page.addComponent<Panel>();
    scroll.content = Ref<RectTransform>(page.getComponent<RectTransform>());
    scroll.setVerticalNormalizedPosition(1); // the top of the page shows
    // Measured after the scroll to the top, so the check covers the drag alone. The drag goes up
    // from y = 80 to 130 in canvas units, not in screen pixels.
    const float before = Canvas::screenRectOf(page).position.y;
    pointer->press(0, screenAt({200, 80}));
    pointer->move(0, screenAt({200, 130}));
    pointer->release(0, screenAt({200, 130}));
    frame();
    EXPECT_NEAR(Canvas::screenRectOf(page).position.y - before, 50.0f, 0.05f) << "the page moved with the pointer";
}

} // namespace
