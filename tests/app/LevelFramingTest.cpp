#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "app/Screenshot.h"
#include "elements/Chest.h"
#include "elements/Collectable.h"
#include "elements/LevelPlatform.h"
#include "flow/GameController.h"
#include "platform/EngineSystem.h"
#include "platform/physics/Collider.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Renderer.h"
#include "platform/rendering/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "player/camera/CameraFitter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace Platform;
using Tessaro::Camera::CameraFitter;

namespace {

const std::filesystem::path Content = TESSARO_SHIPPED_CONTENT_DIR;

struct Solution {
    std::string scene;
    std::vector<std::string> moves;
};

// Every shipped solution, in level order.
std::vector<Solution> shippedSolutions() {
    std::vector<Solution> found;
    for (const auto& entry : std::filesystem::directory_iterator(Content / "solutions")) {
        if (entry.path().extension() == ".moves") {
            found.push_back(
                {entry.path().stem().string(), Tessaro::App::parseMoves(Tessaro::App::readMovesFile(entry.path()))});
        }
    }
    std::sort(found.begin(), found.end(), [](const Solution& a, const Solution& b) { return a.scene < b.scene; });
    return found;
}

std::vector<std::string> shippedLevels() {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(Content / "scenes")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("Level_", 0) == 0) {
            found.push_back(name.substr(0, name.find('.')));
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string sizeText(glm::vec2 size) {
    return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
}

Bounds joined(const std::optional<Bounds>& a, const Bounds& b) {
    return a ? Bounds::fromMinMax(glm::min(a->min(), b.min()), glm::max(a->max(), b.max())) : b;
}

// What is drawn of an object and everything below it; none when nothing is.
std::optional<Bounds> drawnBox(const SceneObject& object) {
    std::optional<Bounds> box;
    for (const MeshRenderer* renderer : object.getComponentsInChildren<MeshRenderer>()) {
        if (renderer->enabled()) {
            box = joined(box, renderer->bounds());
        }
    }
    return box;
}

struct Rect {
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
    bool overlaps(const ScreenRect& other) const {
        return low.x < other.max().x && high.x > other.position.x && low.y < other.max().y && high.y > other.position.y;
    }
};

std::array<glm::vec2, 8> corners(const Camera& camera, const Bounds& box) {
    std::array<glm::vec2, 8> at;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        at[static_cast<std::size_t>(i)] = glm::vec2(camera.worldToScreenPoint(box.center + box.extents * sign));
    }
    return at;
}

Rect onScreen(const Camera& camera, const Bounds& box) {
    Rect r;
    for (const glm::vec2 at : corners(camera, box)) {
        r.low = glm::min(r.low, at);
        r.high = glm::max(r.high, at);
    }
    return r;
}

// The head-up display as the player sees it: every shown text of the screen's canvases.
std::vector<ScreenRect> hudRects() {
    std::vector<ScreenRect> rects;
    for (const UIElement& element : Canvas::allElements()) {
        const auto* text = dynamic_cast<const Text*>(element.graphic);
        if (text && !text->getText().empty() && element.alpha > 0.0f) {
            rects.push_back(element.rect);
        }
    }
    return rects;
}

// What the player must see of a level: the character, the goal, every collectable still there and
// every chest.
std::vector<std::pair<std::string, Bounds>> piecesToSee(Engine& engine) {
    std::vector<std::pair<std::string, const SceneObject*>> pieces;
    if (const SceneObject* player = Tessaro::Game::GameController::getInstance().getPlayer()) {
        pieces.emplace_back("the character", player);
    }
    for (const SceneObject* goal : engine.findAllWithTag("Finish")) {
        pieces.emplace_back("the goal", goal);
    }
    for (const Tessaro::Game::Collectable* piece : engine.findObjectsOfType<Tessaro::Game::Collectable>()) {
        if (!piece->Collected()) {
            pieces.emplace_back(piece->sceneObject().name(), &piece->sceneObject());
        }
    }
    for (const Tessaro::Game::Chest* chest : engine.findObjectsOfType<Tessaro::Game::Chest>()) {
        pieces.emplace_back("a chest", &chest->sceneObject());
    }
    std::vector<std::pair<std::string, Bounds>> boxes;
    for (const auto& [what, object] : pieces) {
        if (const std::optional<Bounds> box = drawnBox(*object)) {
            boxes.emplace_back(what, *box);
        }
    }
    return boxes;
}

// Looks at every frame of a level as it is drawn: the pieces to see inside the screen and clear of
// the head-up display, and the camera area at least half as large as the screen's shorter side;
// an area that fits the view is seen whole and fills the screen's width or height.
class FramingWatch : public EngineSystem {
public:
    explicit FramingWatch(Engine& engine) : engine_(engine) {}
    std::string place;
    std::vector<std::string> faults;
    int framesSeen = 0;

    void render() override {
        const Camera* camera = Camera::main();
        CameraFitter* fitter = engine_.findObjectOfType<CameraFitter>();
        if (!camera || !fitter || !engine_.findWithTag("Player") || !Tessaro::App::levelRunning()) {
            return; // between levels, before the character came, or once the level-end dialog covers it
        }
        ++framesSeen;
        const glm::vec2 screen = Screen::size();
        const std::vector<ScreenRect> hud = hudRects();
        for (const auto& [what, box] : piecesToSee(engine_)) {
            const Rect r = onScreen(*camera, box);
            if (r.low.x < 0 || r.low.y < 0 || r.high.x > screen.x || r.high.y > screen.y) {
                fault(what + " leaves the screen");
            }
            for (const ScreenRect& band : hud) {
                if (r.overlaps(band)) {
                    fault(what + " is under the head-up display");
                }
            }
        }
        const std::optional<Bounds> area = fitter->areaBounds();
        if (!area) {
            return fault("no camera area");
        }
        const Rect r = onScreen(*camera, *area);
        const glm::vec2 span = r.high - r.low;
        const bool landscape = screen.x >= screen.y;
        if ((landscape ? span.y : span.x) < 0.5f * std::min(screen.x, screen.y)) {
            fault("the camera area spans only " + std::to_string(landscape ? span.y : span.x) + " pixels");
        }
        // A level that fits is in view whole, as large as the screen allows.
        const auto& framing = fitter->framing();
        if (framing && framing->windowExtents == framing->area.extents) {
            constexpr float Edge = 0.5f;
            if (r.low.x < -Edge || r.low.y < -Edge || r.high.x > screen.x + Edge || r.high.y > screen.y + Edge) {
                fault("the camera area is cut off");
            }
            // As large as the screen allows between the head-up display's bands, scaled as the
            // canvases are (half by width, half by height).
            const glm::vec2 ratio = screen / fitter->referenceResolution;
            const float scale = std::sqrt(ratio.x * ratio.y);
            const glm::vec4& bands = fitter->hudPadding; // left, bottom, right, top
            const glm::vec2 room = screen - glm::vec2(bands.x + bands.z, bands.y + bands.w) * scale;
            if (span.x < 0.9f * room.x && span.y < 0.9f * room.y) {
                fault("the camera area leaves room on every side");
            }
        }
    }

private:
    void fault(const std::string& what) {
        if (faults.size() < 20) {
            faults.push_back(place + " frame " + std::to_string(engine_.time().frameCount()) + ": " + what);
        }
    }
    Engine& engine_;
};

class LevelFramingTest : public ::testing::Test {
protected:
    glm::vec2 screenBefore = Screen::size();
    void TearDown() override { Screen::setSize(screenBefore); } // other tests count on the default
};

// The area of each level is its playfield: the box around its floor and wall blocks.
TEST_F(LevelFramingTest, EveryLevelsCameraAreaIsItsPlayfield) {
    TestSupport::TempDir data("framing-areas");
    Tessaro::App::Runtime runtime({Content, data.path(), false});
    runtime.saves->progress().openEveryGateForSession();
    for (const std::string& level : shippedLevels()) {
        ASSERT_EQ(Tessaro::App::startScene(runtime.engine, level), 0) << level;
        std::optional<Bounds> playfield;
        for (const Collider* block : runtime.engine.findObjectsOfType<Collider>()) {
            const std::string& name = block->sceneObject().name();
            if (name == "Floor" || name == "Wall") {
                playfield = joined(playfield, block->bounds());
            }
        }
        const CameraFitter* fitter = runtime.engine.findObjectOfType<CameraFitter>();
        ASSERT_NE(fitter, nullptr) << level;
        const std::optional<Bounds> area = fitter->areaBounds();
        ASSERT_TRUE(area && playfield) << level;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(area->min()[axis], playfield->min()[axis], 1e-3f) << level << " axis " << axis;
            EXPECT_NEAR(area->max()[axis], playfield->max()[axis], 1e-3f) << level << " axis " << axis;
        }
    }
}

TEST_F(LevelFramingTest, EveryFrameOfEverySolutionShowsWhatThePlayerNeedsOnBothScreenShapes) {
    for (const glm::vec2 size : {glm::vec2(1280, 720), glm::vec2(720, 1280)}) {
        Screen::setSize(size);
        TestSupport::TempDir data("framing-replays");
        Tessaro::App::Runtime runtime({Content, data.path(), false});
        runtime.saves->progress().openEveryGateForSession();
        FramingWatch& watch = runtime.engine.addSystem<FramingWatch>(runtime.engine);
        for (const Solution& solution : shippedSolutions()) {
            watch.place = solution.scene + " at " + sizeText(size);
            const int before = watch.framesSeen;
            ASSERT_EQ(Tessaro::App::startScene(runtime.engine, solution.scene), 0);
            Tessaro::App::playMoves(runtime.engine, solution.moves, 1.0f / 60.0f);
            EXPECT_GT(watch.framesSeen - before, 60) << watch.place << ": the replay was watched";
        }
        for (const std::string& fault : watch.faults) {
            ADD_FAILURE() << fault;
        }
    }
}

// The world map: every level platform in view and clear of the title and the hint.
TEST_F(LevelFramingTest, TheWorldMapShowsEveryPlatformOnBothScreenShapes) {
    for (const glm::vec2 size : {glm::vec2(1280, 720), glm::vec2(720, 1280)}) {
        Screen::setSize(size);
        TestSupport::TempDir data("framing-map");
        Tessaro::App::Runtime runtime({Content, data.path(), false});
        ASSERT_EQ(Tessaro::App::startScene(runtime.engine, "World_0"), 0);
        runtime.engine.runFrame(1.0f / 60.0f);
        const Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        const std::vector<ScreenRect> hud = hudRects();
        EXPECT_GE(hud.size(), 3u) << "the title, the balances and the hint at least";
        int platforms = 0;
        for (const Tessaro::Game::LevelPlatform* platform :
             runtime.engine.findObjectsOfType<Tessaro::Game::LevelPlatform>()) {
            const std::optional<Bounds> box = drawnBox(platform->sceneObject());
            if (!box) {
                continue; // the coin records on the platforms
            }
            ++platforms;
            const Rect r = onScreen(*camera, *box);
            EXPECT_TRUE(r.low.x >= 0 && r.low.y >= 0 && r.high.x <= size.x && r.high.y <= size.y)
                << platform->getLevelID() << " at " << sizeText(size);
            for (const ScreenRect& band : hud) {
                EXPECT_FALSE(r.overlaps(band)) << platform->getLevelID() << " under the text at " << sizeText(size);
            }
        }
        EXPECT_EQ(platforms, 10);
    }
}

// The share of the picture in the camera's background colour: the sky around the level.
float skyShare(const Tessaro::App::Image& image, const glm::vec4& background) {
    const glm::ivec3 sky(glm::round(glm::vec3(background) * 255.0f));
    std::size_t count = 0;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const glm::ivec3 pixel(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]);
        const glm::ivec3 off = glm::abs(pixel - sky);
        count += off.x <= 1 && off.y <= 1 && off.z <= 1 ? 1 : 0;
    }
    return static_cast<float>(count) / static_cast<float>(image.size.x * image.size.y);
}

// The share of the screen outside the outline of the box as the camera sees it: sky no framing that
// keeps the whole box in view can fill.
float outsideOutline(const Camera& camera, const Bounds& box, glm::vec2 screen) {
    std::array<glm::vec2, 8> points = corners(camera, box);
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<glm::vec2> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = hull.size();
        for (const glm::vec2 p : points) {
            while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0) {
                hull.pop_back();
            }
            hull.push_back(p);
        }
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    float area = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const glm::vec2 a = hull[i];
        const glm::vec2 b = hull[(i + 1) % hull.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return 1.0f - std::abs(area) * 0.5f / (screen.x * screen.y);
}

// Pictures at the start of each level and after each move of its solution but the last. At most
// 45 % of a picture is sky, unless the camera area's own outline leaves more of the screen around
// it: a square level in a wide picture, or any of these levels in a tall one, cannot cover more
// while it is in view whole, so there only the few percent more that show through its outline
// (the corners under the walls, holes in the floor) may be sky.
TEST_F(LevelFramingTest, ScreenshotsShowNoMoreSkyThanTheWholeAreaInViewMustLeave) {
    constexpr float MostSky = 0.45f;
    constexpr float ThroughTheOutline = 0.03f;
    for (const glm::ivec2 size : {glm::ivec2(960, 540), glm::ivec2(540, 960)}) {
        std::string error;
        std::unique_ptr<Tessaro::App::Screenshot> screenshot = Tessaro::App::Screenshot::open(size, error);
        if (!screenshot) {
            GTEST_SKIP() << "No OpenGL context can be created on this machine: " << error;
        }
        Screen::setSize(size);
        TestSupport::TempDir data("framing-shots");
        Tessaro::App::Runtime runtime({Content, data.path(), false});
        runtime.saves->progress().openEveryGateForSession();
        Engine& engine = runtime.engine;
        float least = 1.0f;
        float most = 0.0f;
        for (const Solution& solution : shippedSolutions()) {
            ASSERT_EQ(Tessaro::App::startScene(engine, solution.scene), 0);
            for (std::size_t move = 0; move < solution.moves.size(); ++move) {
                Tessaro::App::waitForCharacter(engine, 1.0f / 60.0f);
                // A flat sky for the count: each sky pixel is then the background colour itself.
                ASSERT_TRUE(Camera::main());
                Camera::main()->backgroundGradient = 0.0f;
                const Tessaro::App::Image image = screenshot->capture(engine, 1);
                const Camera* camera = Camera::main();
                const CameraFitter* fitter = engine.findObjectOfType<CameraFitter>();
                ASSERT_TRUE(camera && fitter && fitter->areaBounds());
                const float sky = skyShare(image, camera->backgroundColor);
                const float outside = outsideOutline(*camera, *fitter->areaBounds(), glm::vec2(size));
                EXPECT_LE(sky, std::max(MostSky, outside + ThroughTheOutline))
                    << solution.scene << " at " << sizeText(size) << " after " << move << " moves; " << outside
                    << " of the picture lies outside the area's outline";
                least = std::min(least, sky);
                most = std::max(most, sky);
                if (move + 1 < solution.moves.size()) {
                    Tessaro::App::playMove(engine, solution.moves[move], 1.0f / 60.0f);
                }
            }
        }
        std::cout << "sky at " << sizeText(size) << ": " << std::lround(least * 100) << " to "
                  << std::lround(most * 100) << " % of the picture\n";
    }
}

} // namespace
