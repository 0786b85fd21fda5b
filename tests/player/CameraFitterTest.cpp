#include "support/Boxes.h"
#include "support/Character.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Screen.h"
#include "player/AreaRestrictor.h"
#include "player/camera/CameraFitter.h"
#include "player/camera/CameraFocus.h"
#include "player/camera/SmoothFollow.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>

using namespace Platform;
using Tessaro::AreaRestrictor;
using Tessaro::Camera::CameraFitter;
using Tessaro::Camera::CameraFocus;
using Tessaro::Camera::SmoothFollow;

namespace {

// A screen rectangle: x, y from the bottom-left, and the far corner.
struct Rect {
    glm::vec2 low{0.0f};
    glm::vec2 high{0.0f};
};

std::string sizeText(glm::vec2 size) {
    return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
}

// A rig (this object carries the fitter; its camera is a child turned down at the level) over a
// camera area, as a level's rig is.
class CameraFitterTest : public TestSupport::EngineTest {
protected:
    glm::vec2 screenBefore = Screen::size();
    SceneObject* areaObject = nullptr;
    SceneObject* rig = nullptr;
    Camera* camera = nullptr;
    CameraFitter* fitter = nullptr;

    void SetUp() override { engine.addSystem<PhysicsWorld>(); }
    void TearDown() override { Screen::setSize(screenBefore); } // other tests count on the default

    void makeRig(const Bounds& box, const std::function<void(CameraFitter&)>& configure = {}) {
        areaObject = &TestSupport::box(engine, "area", box.center, {.size = box.size(), .trigger = true}).sceneObject();
        rig = &object("rig");
        rig->setActive(false);
        rig->addComponent<AreaRestrictor>().area = areaObject;
        fitter = &rig->addComponent<CameraFitter>();
        SceneObject& eye = rig->createChild("camera");
        eye.transform().setLocalPosition({0, 9.5f, -3.8f});
        eye.transform().setLocalEulerAngles({68, 0, 0});
        camera = &eye.addComponent<Camera>();
        if (configure) {
            configure(*fitter);
        }
        rig->setActive(true);
        frame();
    }
    // A character that stays where it is put: nothing here to stand on.
    SceneObject& floatingCharacter(glm::vec3 feet, const std::string& name = "Pelko") {
        SceneObject& character = TestSupport::buildCharacter(scene(), feet, name).sceneObject();
        character.getComponent<RigidBody>()->setUseGravity(false);
        return character;
    }
    // A rig on a focus over an area twice as wide as the view, the rig starting off to one side.
    CameraFocus& makeFocusedRig() {
        SceneObject& focusObject = object("focus");
        focusObject.setActive(false);
        CameraFocus& focus = focusObject.addComponent<CameraFocus>();
        const Bounds wide = Bounds::fromMinMax({-40, -1, -4}, {40, 1, 4});
        makeRig(wide, [&](CameraFitter& f) {
            f.maxUnitsAcross = 15;
            focus.fitter = &f;
            f.sceneObject().addComponent<SmoothFollow>().target = focusObject.transform();
            f.sceneObject().transform().setPosition({-20, 0.5f, 3});
            focusObject.setActive(true);
        });
        return focus;
    }
    void removeRig() {
        engine.destroy(*rig);
        engine.destroy(*areaObject);
        frame();
    }

    // The screen rectangle the box's corners cover.
    Rect projected(const Bounds& box) const {
        Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
            const glm::vec2 at(camera->worldToScreenPoint(box.center + box.extents * sign));
            r.low = glm::min(r.low, at);
            r.high = glm::max(r.high, at);
        }
        return r;
    }
    // The room a padding leaves on the screen now.
    static Rect room(const glm::vec4& padding) {
        const glm::vec2 screen = Screen::size();
        const glm::vec4 pad = padding * std::sqrt(screen.x / 1280.0f * screen.y / 720.0f);
        return {{pad.x, pad.y}, {screen.x - pad.z, screen.y - pad.w}};
    }
    // With the rig at the box's centre: the box inside the room the edge padding leaves, all of it
    // but its rim inside the room the head-up display leaves, and the camera as near as that allows
    // (in one direction a lower and an upper edge are reached).
    void expectFitted(const Bounds& box, const std::string& what) {
        rig->transform().setPosition(box.center);
        const glm::vec3 rim(fitter->rim, 0, fitter->rim);
        const std::pair<Rect, Rect> checks[] = {
            {projected(box), room(fitter->edgePadding)},
            {projected({box.center, glm::max(box.extents - rim, glm::vec3(0))}), room(fitter->hudPadding)}};
        constexpr float Slack = 0.5f;
        glm::bvec2 lowReached(false);
        glm::bvec2 highReached(false);
        for (const auto& [shown, clear] : checks) {
            for (int axis = 0; axis < 2; ++axis) {
                EXPECT_GE(shown.low[axis], clear.low[axis] - Slack) << what << " axis " << axis;
                EXPECT_LE(shown.high[axis], clear.high[axis] + Slack) << what << " axis " << axis;
                lowReached[axis] = lowReached[axis] || std::abs(shown.low[axis] - clear.low[axis]) < 1.0f;
                highReached[axis] = highReached[axis] || std::abs(shown.high[axis] - clear.high[axis]) < 1.0f;
            }
        }
        EXPECT_TRUE((lowReached.x && highReached.x) || (lowReached.y && highReached.y))
            << what << ": as large as the room allows";
    }
    // Degrees the camera sees across the screen's shorter side.
    float shortSideFieldOfView() const {
        const float tanUp = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
        return glm::degrees(2.0f * std::atan(tanUp * std::min(Screen::aspect(), 1.0f)));
    }
    // World units across the screen's shorter side at the depth of a point.
    float unitsAcrossAt(const glm::vec3& point) const {
        const float depth = glm::dot(point - camera->transform().position(), camera->transform().forward());
        return 2.0f * depth * std::tan(glm::radians(shortSideFieldOfView()) * 0.5f);
    }
};

// The playfield of the first level: 9 by 7 blocks with its walls, floor under them.
const Bounds Playfield = Bounds::fromMinMax({-1.5f, -1, -1.5f}, {7.5f, 1, 5.5f});

TEST_F(CameraFitterTest, TheWholeAreaFillsTheRoomLeftByThePaddingOnScreensOfEveryShape) {
    for (const glm::vec2 size : {glm::vec2(1280, 720), glm::vec2(1024, 768), glm::vec2(900, 900), glm::vec2(768, 1024),
                                 glm::vec2(720, 1280), glm::vec2(2560, 1080)}) {
        Screen::setSize(size);
        makeRig(Playfield);
        expectFitted(Playfield, sizeText(size));
        EXPECT_NEAR(shortSideFieldOfView(), 20.0f, 0.01f) << sizeText(size) << ": the same perspective";
        EXPECT_NEAR(camera->transform().eulerAngles().x, 68.0f, 1e-3f) << "the rotation is the scene's";
        ASSERT_TRUE(fitter->framing());
        EXPECT_EQ(fitter->framing()->windowExtents, Playfield.extents) << "all of it in view";
        removeRig();
    }
}

TEST_F(CameraFitterTest, ANewScreenShapeIsFittedBeforeItsFirstFrameIsDrawnAndTheRigStaysPut) {
    Screen::setSize({1280, 720});
    makeRig(Playfield);
    rig->transform().setPosition({1, 0.5f, 1});
    const glm::vec3 offset = camera->transform().position() - rig->transform().position();
    frames(3);
    EXPECT_EQ(camera->transform().position() - rig->transform().position(), offset) << "nothing to refit";

    Screen::setSize({720, 1280});
    frame();
    EXPECT_EQ(rig->transform().position(), glm::vec3(1, 0.5f, 1));
    const glm::vec3 portrait = camera->transform().position() - rig->transform().position();
    EXPECT_GT(glm::length(portrait), glm::length(offset)) << "farther back to get the width in";
    expectFitted(Playfield, "portrait");
}

TEST_F(CameraFitterTest, AnAreaWiderThanTheLimitIsShownThroughAWindowOfIt) {
    Screen::setSize({720, 1280});
    const Bounds wide = Bounds::fromMinMax({-30, -1, -4}, {30, 1, 4});
    makeRig(wide, [](CameraFitter& f) { f.maxUnitsAcross = 12; });
    ASSERT_TRUE(fitter->framing());
    const CameraFitter::Framing framing = *fitter->framing();
    EXPECT_EQ(framing.area.center, wide.center);
    EXPECT_LT(framing.windowExtents.x, 6.0f) << "at most 12 units across";
    EXPECT_GT(framing.windowExtents.x, 4.0f) << "but not much less";
    EXPECT_EQ(framing.windowExtents.z, 4.0f) << "the depth fits";
    EXPECT_NEAR(framing.slack().x, 30.0f - framing.windowExtents.x, 1e-4f);
    const Bounds window{wide.center, framing.windowExtents};
    expectFitted(window, "the window");
    EXPECT_LE(unitsAcrossAt(wide.center), 12.01f);
}

TEST_F(CameraFitterTest, SettingsThatCannotFitLeaveTheViewAsSetUpAndSaySoOnce) {
    TestSupport::LogCapture log;
    makeRig(Playfield, [](CameraFitter& f) { f.fieldOfView = 0; });
    EXPECT_FALSE(fitter->framing());
    EXPECT_EQ(camera->transform().localPosition(), glm::vec3(0, 9.5f, -3.8f));
    EXPECT_EQ(camera->fieldOfView, 60.0f);
    Screen::setSize({500, 900});
    frames(2);
    EXPECT_EQ(log.count("the view is left as set up"), 1);
    removeRig();

    makeRig(Playfield, [](CameraFitter& f) { f.hudPadding = {400, 400, 400, 400}; });
    EXPECT_FALSE(fitter->framing()) << "no room between the bands";
    EXPECT_EQ(camera->fieldOfView, 60.0f);
    removeRig();

    TestSupport::LogCapture none;
    makeRig(Playfield, [](CameraFitter& f) { f.area = nullptr; });
    rig->getComponent<AreaRestrictor>()->area = nullptr;
    fitter->fit();
    EXPECT_FALSE(fitter->framing());
    EXPECT_TRUE(none.any("there is no camera area"));
}

// A window of 20 by 10 in an area of 60 by 10 (centre at the origin), the focus kept 2 units in.
TEST(CameraFocusTest, TheFocusLeavesTheCentreOnlyAsFarAsKeepsTheCharacterInsideTheArea) {
    const CameraFitter::Framing window{{glm::vec3(0), {30, 1, 5}}, {10, 1, 5}};
    const CameraFitter::Framing whole{{glm::vec3(0), {30, 1, 5}}, {30, 1, 5}};
    struct Case {
        const char* what;
        const CameraFitter::Framing& framing;
        std::optional<glm::vec3> character;
        glm::vec3 focus;
    };
    const Case cases[] = {
        {"no character", window, std::nullopt, {0, 0, 0}},
        {"well inside the window", window, glm::vec3(7, 0.5f, 4), {0, 0, 0}},
        {"past its inner edge", window, glm::vec3(15, 0.5f, 4), {7, 0, 0}},
        {"to the left", window, glm::vec3(-12, 0.5f, -4), {-4, 0, 0}},
        {"at the area's end", window, glm::vec3(-40, 0.5f, 0), {-20, 0, 0}},
        {"an area wholly in view", whole, glm::vec3(25, 0.5f, 4), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CameraFocus::focusFor(c.framing, c.character, 2.0f), c.focus) << c.what;
    }
}

// A level's rig follows a focus; the character runs along an area twice as wide as the view.
TEST_F(CameraFitterTest, ARigOnAFocusStartsAtTheAreaCentreAndKeepsARunningCharacterInView) {
    Screen::setSize({1280, 720});
    SceneObject& pelko = floatingCharacter({0, 0, 0});
    makeFocusedRig();
    EXPECT_EQ(rig->transform().position(), glm::vec3(0, 0, 0)) << "on the focus from the first frame";
    ASSERT_TRUE(fitter->framing());
    const float slack = fitter->framing()->slack().x;
    ASSERT_GT(slack, 10.0f);

    for (const float x : {30.0f, 39.0f, -39.0f}) {
        pelko.transform().setPosition({x, 0.5f, 0});
        frames(240);
        const glm::vec3 at = camera->worldToScreenPoint(pelko.transform().position());
        const Rect clear = room(fitter->hudPadding);
        EXPECT_GT(at.x, clear.low.x) << x;
        EXPECT_LT(at.x, clear.high.x) << x;
        EXPECT_LE(std::abs(rig->transform().position().x), slack + 1e-3f) << x << ": the window stays in the area";
    }
}

// The focus finds the character that comes after the level has started, and the one a respawn
// brings once the first is gone; a tagged object that is no character is not followed.
TEST_F(CameraFitterTest, TheFocusFollowsTheCharacterThatComesAndTheOneThatReplacesIt) {
    Screen::setSize({1280, 720});
    SceneObject& stranger = object("tagged");
    stranger.setTag("Player");
    stranger.transform().setPosition({39, 0.5f, 0});
    CameraFocus& focus = makeFocusedRig();
    frames(2);
    EXPECT_EQ(focus.transform().position(), glm::vec3(0)) << "no character yet: the area's centre";

    SceneObject& first = floatingCharacter({39, 0, 0});
    frames(2);
    const float right = focus.transform().position().x;
    EXPECT_GT(right, 10.0f) << "towards the character at the right end";

    first.getComponent<Tessaro::Game::Player::PlayerController>()->kill();
    frames(2);
    EXPECT_EQ(focus.transform().position().x, right) << "the killed one is followed until it goes";
    engine.destroy(first);
    frame();
    floatingCharacter({-39, 0, 0}, "Respawned");
    frames(2);
    EXPECT_EQ(focus.transform().position().x, -right) << "the respawned one, at the left end";
}

} // namespace
