/*
 * Checks canvases that stand in the 3D scene as boards: hidden by blocks before them, drawn over
 * the face they lie on, blended with glass, and covered by the screen's own interface. The fixture
 * loads a common scene in SetUp, and the tests take a picture and look up the pixels where chosen
 * world points land. Further tests draw the same scene through a wrapped renderer and through a
 * GLES context, expecting the boards to look the same.
 */
#include "SceneShotTest.h"

#include "app/render/GlOffscreenTarget.h"
#include "app/render/GlRenderer.h"
#include "app/render/RenderSystem.h"
#include "app/render/UiRenderer.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/rendering/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using Tessaro::App::Image;
using Tessaro::App::Screenshot;

// Two grey blocks seen square from the front. A green board stands 2 m behind the left one and
// larger than it, so it shows above, below and right of it; a red board with a white label lies on
// the right block's front face, smaller than it.
const char* const boardsScene = R"({"format": 2, "objects": [
  {"id": "camera", "tag": "MainCamera", "position": [0, 0, -5],
   "components": [{"type": "Camera", "backgroundColor": [0, 0, 0, 1]}]},
  {"id": "left block", "position": [-1.5, 0, 0],
   "components": [{"type": "MeshRenderer", "color": "#808080"}]},
  {"id": "right block", "position": [1.5, 0, 0], "scale": [2, 2, 2],
   "components": [{"type": "MeshRenderer", "color": "#808080"}]},
  {"id": "behind", "position": [-1.5, 0, 2], "components": [
    {"type": "Canvas", "renderMode": "WorldSpace", "referenceResolution": [240, 240], "unitsPerMeter": 100}],
   "children": [{"id": "green", "components": [
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}, {"type": "Panel", "color": "#20c040"}]}]},
  {"id": "on the face", "position": [1.5, 0, -1], "components": [
    {"type": "Canvas", "renderMode": "WorldSpace", "referenceResolution": [100, 100], "unitsPerMeter": 100}],
   "children": [{"id": "red", "components": [
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}, {"type": "Panel", "color": "#d02020"}],
     "children": [{"id": "label", "components": [
       {"type": "Text", "text": "OK", "fontSize": 50, "color": "#ffffff", "alignment": "Center"}]}]}]}]})";

class WorldCanvasCaptureTest : public AppTesting::SceneShotTest {
protected:
    void SetUp() override {
        SceneShotTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for here
        // before going on.
        if (IsSkipped()) {
            return;
        }
        // Screen points worked out before the first picture are the picture's.
        Platform::Screen::setSize(glm::vec2(size));
        writeScene("Boards", boardsScene);
        ASSERT_EQ(load("Boards"), "");
    }
    // The limits sit around the board colours: #20c040 is 32, 192, 64 and #d02020 is 208, 32, 32.
    static bool isGreen(const glm::ivec3& c) { return c.y > 150 && c.x < 80 && c.z < 110; }
    static bool isRed(const glm::ivec3& c) { return c.x > 150 && c.y < 80 && c.z < 80; }
    // Nearly equal channels at any brightness above 40, which leaves out the black background.
    static bool isGrey(const glm::ivec3& c) { return c.x > 40 && std::abs(c.x - c.y) < 8 && std::abs(c.y - c.z) < 8; }
    // Counts matching pixels in the screen rectangle between two projected corners. low must land
    // below and to the left of high, otherwise the loops do not run and the count is 0; the far
    // edges are left out.
    int countIn(glm::vec3 low, glm::vec3 high, bool (*wanted)(const glm::ivec3&)) const {
        const glm::vec2 from = glm::vec2(Platform::Camera::main()->worldToScreenPoint(low));
        const glm::vec2 to = glm::vec2(Platform::Camera::main()->worldToScreenPoint(high));
        int count = 0;
        for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); ++y) {
            for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x) {
                count += wanted(at({x, y})) ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(WorldCanvasCaptureTest, BlocksInFrontHideABoardAndABoardOnABlocksFaceShowsOverIt) {
    shoot();
    EXPECT_TRUE(isGrey(atWorld({-1.5f, 0, -0.5f}))) << "the left block covers the board's middle";
    EXPECT_TRUE(isGrey(atWorld({-1.5f, 0.3f, -0.5f})));
    // The board is 2.4 m square, 7 m from the camera. The block's top edge, 0.5 high at 4.5 m,
    // hides it up to 0.5 * 7 / 4.5 = 0.78, so height 1.05 is clear. On the left the block hides it
    // out to x -3.11, past the board's edge at -2.7, so no point is taken there.
    for (const glm::vec3 ring : {glm::vec3(-1.5f, 1.05f, 2), glm::vec3(-0.5f, 0, 2), glm::vec3(-1.5f, -1.05f, 2)}) {
        EXPECT_TRUE(isGreen(atWorld(ring))) << "the board around the block: " << ring.x << "," << ring.y;
    }
    // Board and face share the plane z = -1, so the board has to win at equal depth. It spans x 1
    // to 2 and y -0.5 to 0.5, and the two grey points below lie outside that.
    EXPECT_TRUE(isRed(atWorld({1.1f, -0.4f, -1}))) << "the board on the face, beside its label";
    EXPECT_TRUE(isGrey(atWorld({1.5f, 0.8f, -1}))) << "the face around the board";
    EXPECT_TRUE(isGrey(atWorld({0.7f, 0, -1})));

    // The label is white glyphs on the red board, none of them spilling past it.
    const int white = countIn({1.1f, -0.3f, -1}, {1.9f, 0.3f, -1},
                              [](const glm::ivec3& c) { return c.x > 220 && c.y > 220 && c.z > 220; });
    EXPECT_GT(white, 150) << "the text is drawn";
    // This strip of the face ends just left of the board's edge at x 1, so red in it would mean
    // the board is drawn too wide.
    EXPECT_EQ(countIn({0.55f, -0.9f, -1}, {0.97f, 0.9f, -1}, isRed), 0);
}

TEST_F(WorldCanvasCaptureTest, TheScreensInterfaceLiesOverTheBoardsInTwoMoreDrawCalls) {
    const glm::vec3 onRing(-0.5f, 0, 2);
    // Projected before any picture is taken, which works because SetUp has already set the screen
    // size.
    const glm::vec2 ring(Platform::Camera::main()->worldToScreenPoint(onRing));
    Platform::SceneObject& hud = engine.createObject("hud");
    // With the reference resolution equal to the picture's size, layout units are pixels and the
    // projected point can be used as an offset.
    hud.addComponent<Platform::Canvas>().referenceResolution = glm::vec2(size);
    Platform::SceneObject& patch = hud.createChild("patch");
    Platform::RectTransform& layout = patch.addComponent<Platform::RectTransform>();
    layout.anchorMin = layout.anchorMax = layout.pivot = {0, 0};
    // With anchors and pivot at the bottom left, the patch covers 10 pixels each way from the ring
    // point; besidePatch, 15 above it, is 5 pixels clear of the patch.
    layout.offset = ring - glm::vec2(10.0f);
    layout.size = {20, 20};
    patch.addComponent<Platform::Panel>().color = {0.1f, 0.2f, 0.9f, 1.0f};
    shoot();
    const glm::ivec3 patched = at(ring);
    EXPECT_TRUE(patched.z > 200 && patched.x < 40) << "the screen's panel, over the board";
    const glm::vec2 besidePatch = ring + glm::vec2(0.0f, 15.0f);
    EXPECT_TRUE(isGreen(at(besidePatch)));
    const int withBoards = image.stats.drawCalls;

    // Only the screen's canvas stays enabled, so the second picture differs from the first by the
    // boards alone.
    for (Platform::Canvas* canvas : engine.findObjectsOfType<Platform::Canvas>()) {
        canvas->setEnabled(canvas->sceneObject().name() == "hud");
    }
    shoot();
    EXPECT_EQ(withBoards - image.stats.drawCalls, 2) << "every board in one colour and one depth pass";
    EXPECT_EQ(at(besidePatch), glm::ivec3(0)) << "the background, with the board gone";
}

// Glass in front of a board lets it show through; glass behind one stays behind it.
TEST_F(WorldCanvasCaptureTest, SeeThroughShapesBlendOverBoardsBehindThemAndNotOverThoseInFront) {
    writeScene("Glass", R"({"format": 2, "objects": [
      {"id": "camera", "tag": "MainCamera", "position": [0, 0, -5],
       "components": [{"type": "Camera", "backgroundColor": [0, 0, 0, 1]}]},
      {"id": "behind glass", "position": [-1.5, 0, 0], "components": [
        {"type": "Canvas", "renderMode": "WorldSpace", "referenceResolution": [200, 200]}],
       "children": [{"id": "green", "components": [{"type": "Panel", "color": "#20c040"}]}]},
      {"id": "glass in front", "position": [-1.5, 0, -1],
       "components": [{"type": "MeshRenderer", "mesh": "Quad", "color": "#2040ff80"}]},
      {"id": "before glass", "position": [1.5, 0, 0], "components": [
        {"type": "Canvas", "renderMode": "WorldSpace", "referenceResolution": [200, 200]}],
       "children": [{"id": "green too", "components": [{"type": "Panel", "color": "#20c040"}]}]},
      {"id": "glass behind", "position": [1.5, 0, 1], "scale": [3, 3, 1],
       "components": [{"type": "MeshRenderer", "mesh": "Quad", "color": "#2040ff80"}]}]})");
    ASSERT_EQ(load("Glass"), "");
    shoot();
    const glm::ivec3 throughGlass = atWorld({-1.5f, 0, -1});
    // Neither layer passes alone: the board's blue is only 64, and the glass's green is at most
    // 64.
    EXPECT_TRUE(throughGlass.y > 70 && throughGlass.z > 100)
        << throughGlass.x << "," << throughGlass.y << "," << throughGlass.z;
    // An even mix with the glass would bring green from 192 down to about 128, under the 150 that
    // isGreen asks for.
    EXPECT_TRUE(isGreen(atWorld({1.5f, 0, 0}))) << "the glass behind does not tint the board";
    const glm::ivec3 glassAlone = atWorld({1.5f, 1.3f, 1});
    EXPECT_TRUE(glassAlone.z > 80 && glassAlone.y < 50) << "above the board, the glass on the background";
}

// Stands for a scene renderer wrapped in another (the benchmark times them so), which does not know
// to call the in-scene pass.
class WrappedRenderer : public Tessaro::App::SceneRenderer {
public:
    // Keeps a reference, so the wrapped renderer must outlive this one; in the test below it is
    // declared first and so destroyed last.
    explicit WrappedRenderer(SceneRenderer& inner) : inner_(inner) {}
    // Forwards the plain draw and nothing more, which leaves the boards to the overlay.
    void draw(Platform::Engine& engine, glm::ivec2 targetSize) override { inner_.draw(engine, targetSize); }
    const Tessaro::App::RenderStats& stats() const override { return inner_.stats(); }

private:
    SceneRenderer& inner_;
};

TEST_F(WorldCanvasCaptureTest, BoardsStillStandAmongTheBlocksWhenTheSceneRendererSkipsTheInScenePass) {
    // The screenshot's context is current; these live and go inside it.
    Tessaro::App::GlRenderer scene;
    WrappedRenderer wrapped(scene);
    Tessaro::App::UiRenderer overlay;
    Tessaro::App::GlOffscreenTarget target(size);
    Tessaro::App::RenderSystem& stage = Tessaro::App::RenderSystem::of(engine);
    // Bound before the frame so that the frame is drawn into this target, from which the pixels
    // are read afterwards.
    target.bind();
    stage.attach(&wrapped, size);
    stage.attachOverlay(&overlay);
    frame();
    // The stage was given pointers to locals of this test, while the engine belongs to the fixture
    // and lives on, so they are detached before they go.
    stage.detach();
    // Put into the fixture's image because atWorld reads from there. The stats stay empty, so the
    // draw calls are asked of the overlay instead.
    image = {size, target.readPixels(), {}};
    EXPECT_TRUE(isGrey(atWorld({-1.5f, 0, -0.5f}))) << "still hidden behind the block";
    EXPECT_TRUE(isGreen(atWorld({-0.5f, 0, 2})));
    EXPECT_TRUE(isRed(atWorld({1.1f, -0.4f, -1})));
    // One colour and one depth pass for both boards, the same two calls as when the scene renderer
    // takes part.
    EXPECT_EQ(overlay.drawCalls(), 2);
}

// Phones have GLES 3.0: the boards draw the same there.
TEST_F(WorldCanvasCaptureTest, AGlesContextDrawsTheBoardsAsTheDesktopOneDoes) {
    shoot();
    // A copy, as image is overwritten by the GLES picture below.
    const Image desktop = image;
    screenshot.reset(); // one context at a time
    std::string error;
    std::unique_ptr<Screenshot> gles = Screenshot::open(size, error, true);
    if (!gles) {
        GTEST_SKIP() << "No GLES 3.0 context on this machine: " << error;
    }
    image = gles->capture(engine, 1);
    // The loop indexes both pictures by the desktop one's length, so the sizes must match first.
    ASSERT_EQ(image.rgba.size(), desktop.rgba.size());
    long difference = 0;
    for (std::size_t i = 0; i < desktop.rgba.size(); ++i) {
        difference += std::abs(static_cast<int>(desktop.rgba[i]) - static_cast<int>(image.rgba[i]));
    }
    // The mean difference per channel byte, out of 255: half of the bytes being off by one would
    // already reach 0.5 and fail.
    EXPECT_LT(static_cast<double>(difference) / static_cast<double>(desktop.rgba.size()), 0.5);
    EXPECT_EQ(image.stats.drawCalls, desktop.stats.drawCalls);
    // A small area drawn wrongly could vanish in the mean, so the board on the face and the block
    // hiding the other are looked at directly.
    EXPECT_TRUE(isRed(atWorld({1.1f, -0.4f, -1})));
    EXPECT_TRUE(isGrey(atWorld({-1.5f, 0, -0.5f})));
}

} // namespace
