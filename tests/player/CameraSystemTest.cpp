/*
 * Checks how a camera rig changes between following the player and being panned, driven by the
 * game mode. The fixture builds a rig from its parts, and the tests then change the mode, move the
 * player or send drags, and compare positions with glide steps worked out by hand. Mode changes
 * and drags act at once, so enabled flags and targets are read without a frame between, while the
 * rig itself moves only when frames run. A test sets the mode before building its rig, since the
 * rig's first frame already acts on it. The later tests use SmoothFollow and SmoothMoveable alone,
 * or a rig with a part left out.
 */
#include "support/Boxes.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

#include "flow/GameController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/Saves.h"
#include "player/AreaRestrictor.h"
#include "player/camera/CameraSystem.h"
#include "player/camera/SmoothFollow.h"
#include "player/camera/SmoothMoveable.h"
#include "player/input/GlobalInputTrigger.h"
#include "player/input/GlobalPointerHandler.h"

#include <functional>

using namespace Platform;
using namespace Tessaro::Camera;
using Tessaro::AreaRestrictor;
using Tessaro::Game::GameController;
using Tessaro::Game::GameModes;
using Tessaro::Input::GlobalDragHandler;
using Tessaro::Input::GlobalInputTrigger;

namespace {

// The time step that the expected glide steps assume for a plain frame().
constexpr float Frame = 1.0f / 60.0f;
// The share of the remaining way the default damping of 5 closes in one frame.
constexpr float Share = 5.0f * Frame;

void expectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The parts of one rig.
struct Rig {
    SceneObject* object = nullptr;
    CameraSystem* system = nullptr;
    SmoothFollow* follow = nullptr;
    SmoothMoveable* mover = nullptr;
    AreaRestrictor* restrictor = nullptr;
    glm::vec3 at() const { return object->transform().position(); }
};

// Rigs as the template builds them, each with a camera area from (-10, -5, -10) to (10, 5, 10),
// under a game controller whose mode each test sets before a rig starts.
class CameraSystemTest : public TestSupport::EngineTest {
protected:
    TestSupport::TempDir folder{"camera"};
    Saves saves{folder.path()};

    void SetUp() override { engine.addSystem<PhysicsWorld>(); }

    void mode(GameModes mode) { GameController::getInstance().setGameMode(mode); }

    // Builds a rig at a position, lets the test set fields before any hook runs, and runs the frame
    // that starts it.
    Rig rig(glm::vec3 position, const std::function<void(Rig&)>& configure = {}) {
        Rig made;
        made.object = &object("rig");
        // The hooks wait while the object is inactive. Without this, parts could start before
        // their siblings and the area exist.
        made.object->setActive(false);
        made.object->transform().setPosition(position);
        made.follow = &made.object->addComponent<SmoothFollow>();
        made.mover = &made.object->addComponent<SmoothMoveable>();
        made.restrictor = &made.object->addComponent<AreaRestrictor>();
        made.object->addComponent<GlobalDragHandler>();
        made.system = &made.object->addComponent<CameraSystem>();
        // Every rig gets an area of its own around the origin, wherever the rig itself is placed.
        made.restrictor->area =
            TestSupport::box(engine, "area", {0, 0, 0}, {.size = {20, 10, 20}, .trigger = true}).sceneObject();
        if (configure) {
            configure(made);
        }
        made.object->setActive(true);
        // This frame also makes the first glide step, so a rig with a distant target is no longer
        // at the given position when it is returned.
        frame();
        return made;
    }
    Transform& player(glm::vec3 position) {
        SceneObject& made = object("Pelko");
        made.setTag("Player");
        made.transform().setPosition(position);
        return made.transform();
    }
    // One drag move on the trigger plane, from the press point to the pointer's point now.
    void drag(glm::vec3 press, glm::vec3 now) {
        PointerEventData data;
        data.pointerPressRaycast.worldPosition = press;
        data.pointerCurrentRaycast.worldPosition = now;
        // Calls the trigger directly, so no screen point or raycast is involved and the world
        // points are exact.
        GlobalInputTrigger::Instance().onPointerDrag(data);
    }
};

TEST_F(CameraSystemTest, ViewStartsAtTheLastSeenPositionAndPlayResumesWithoutAJump) {
    Transform& pelko = player({4, 0.5f, 2});
    mode(GameModes::Play);
    Rig r = rig({0, 0, 0});
    // Each frame leaves 11/12 of the way, so after 240 frames about a billionth of it remains, far
    // below the tolerance of expectNear.
    frames(240);
    expectNear(r.at(), {4, 0.5f, 2}, "caught up");
    // One frame lets the follower record x = 6 and moves the rig from 4 to about 4.167.
    pelko.setPosition({6, 0.5f, 2});
    frame();
    EXPECT_EQ(r.follow->getTargetPosition(), glm::vec3(6, 0.5f, 2));
    pelko.setPosition({9, 0.5f, 2}); // not seen yet when the mode changes

    // The mover takes over the follower's recorded position, not the player's present one, so the
    // target is 6 although the player already stands at 9.
    mode(GameModes::View);
    EXPECT_EQ(r.mover->getTargetPosition(), glm::vec3(6, 0.5f, 2)) << "the last seen position";
    EXPECT_TRUE(r.mover->enabled());
    EXPECT_FALSE(r.follow->enabled());
    const glm::vec3 before = r.at();
    frame();
    // From about 4.167 the step is 1.833 / 12, which brings the rig to about 4.319.
    expectNear(r.at(), before + (glm::vec3(6, 0.5f, 2) - before) * Share, "gliding on towards it");

    mode(GameModes::Play);
    EXPECT_FALSE(r.mover->enabled());
    EXPECT_TRUE(r.follow->enabled());
    const glm::vec3 resumed = r.at();
    frame();
    // The follower now sees the player at 9 and goes on from where the rig is: 4.319 + 4.681 / 12
    // is about 4.709.
    expectNear(r.at(), resumed + (glm::vec3(9, 0.5f, 2) - resumed) * Share, "one glide step, no jump");
    EXPECT_EQ(r.follow->getTargetPosition(), glm::vec3(9, 0.5f, 2));
}

TEST_F(CameraSystemTest, ARigStartingInViewGlidesToItsInitialTargetAndFollowsNobody) {
    player({5, 0.5f, 5});
    mode(GameModes::View);
    Rig plain = rig({8, 1, 0});
    // The mover's target is the origin when nothing sets it. One step leaves 11/12 of the way, so
    // x is about 7.333 after the frame inside rig().
    expectNear(plain.at(), glm::vec3(8, 1, 0) * (1 - Share), "a first glide step towards the origin");
    // A target set before the start is kept, so this rig glides there and not to the origin.
    Rig placed = rig({8, 1, 0}, [](Rig& r) { r.mover->targetPosition = {2, 1, -3}; });
    for (const Rig* r : {&plain, &placed}) {
        EXPECT_TRUE(r->mover->enabled());
        EXPECT_FALSE(r->follow->enabled());
    }
    frames(240);
    expectNear(plain.at(), {0, 0, 0});
    expectNear(placed.at(), {2, 1, -3});
    EXPECT_FALSE(plain.follow->hasTarget()) << "the player is not picked up while viewing";
}

TEST_F(CameraSystemTest, APanMovesTheTargetAgainstTheAmplifiedDragOrIsDroppedWhole) {
    mode(GameModes::View);
    Rig r = rig({0, 0, 0}, [](Rig& r) { r.system->dragAmplifier = 2; });
    drag({1, -5, 1}, {2.5f, -5, 1}); // 1.5 units along +X
    // The drag of 1.5 is doubled and reversed, giving -3 from the rig at the origin.
    EXPECT_EQ(r.mover->getTargetPosition(), glm::vec3(-3, 0, 0));
    frame();
    expectNear(r.at(), glm::vec3(-3, 0, 0) * Share);
    // A drag held still keeps pushing from wherever the rig has got to.
    const glm::vec3 now = r.at();
    drag({1, -5, 1}, {2.5f, -5, 1});
    // The second pan is added to the rig's position, not to the earlier target: the rig stands at
    // -0.25 after one frame, so the target becomes -3.25 and not -6.
    expectNear(r.mover->getTargetPosition(), now + glm::vec3(-3, 0, 0));

    // Lets the rig arrive, so that the pans below start from the settled target.
    frames(240);
    const glm::vec3 settled = r.mover->getTargetPosition(); // about (-3.25, 0, 0)
    drag({0, -5, 0}, {0, -5, 0.9f});
    EXPECT_EQ(r.mover->getTargetPosition(), settled) << "under the handler's threshold";
    drag({0, -5, 0}, {3.5f, -5, 0}); // would put the target at x = -10.25, outside the area
    EXPECT_EQ(r.mover->getTargetPosition(), settled) << "not even clamped to the area's edge";
    // Doubled and reversed, (-2, 0, -1) becomes (4, 0, 2). The target ends at about (0.75, 0, 2),
    // well inside, which shows that a dropped pan does not block later ones.
    drag({0, -5, 0}, {-2, -5, -1});
    expectNear(r.mover->getTargetPosition(), settled + glm::vec3(4, 0, 2), "panning back in");
}

TEST_F(CameraSystemTest, PansAreIgnoredOutsideViewModeAndWithoutAnArea) {
    mode(GameModes::Play);
    Rig r = rig({0, 0, 0});
    drag({0, -5, 0}, {2, -5, 0});
    EXPECT_EQ(r.mover->getTargetPosition(), glm::vec3(0));

    // There is no player here, so the target is still the origin after the switch and the zero
    // below can only mean that the pan was dropped.
    mode(GameModes::View);
    // The area is cleared after the rig has started, so the pan must look at it when it happens.
    r.restrictor->area = nullptr;
    drag({0, -5, 0}, {2, -5, 0});
    EXPECT_EQ(r.mover->getTargetPosition(), glm::vec3(0)) << "no area: nowhere is inside";
}

TEST_F(CameraSystemTest, TheAreaIsATestOnlyNothingIsClampedToIt) {
    mode(GameModes::View);
    // The rig starts 20 units beyond the area's edge at 10 and its target is the same point, so
    // the mover has no reason to move it. The rig is also listed among the restrictor's targets,
    // so a restrictor that ran would show up as a change of position.
    Rig r = rig({30, 0, 0}, [](Rig& r) {
        r.restrictor->getTargets().push_back(r.object->transform());
        r.mover->targetPosition = {30, 0, 0};
    });
    EXPECT_FALSE(r.restrictor->enabled());
    frames(10);
    EXPECT_EQ(r.at(), glm::vec3(30, 0, 0));
}

TEST_F(CameraSystemTest, AMenuOpenedFromViewStopsTheRigAndPlayResumesFollowing) {
    player({6, 0, 0});
    mode(GameModes::Play);
    Rig r = rig({0, 0, 0});
    mode(GameModes::Menu);
    EXPECT_TRUE(r.follow->enabled()) << "a menu opened from play keeps following";
    frame();
    EXPECT_GT(r.at().x, 0.0f);

    mode(GameModes::View);
    // Sends the rig away from the player, so that it is still on its way when the menu opens and a
    // stop can be told from an arrival.
    r.mover->moveTo({-4, 0, 0});
    frame();
    mode(GameModes::Menu);
    EXPECT_FALSE(r.mover->enabled());
    EXPECT_FALSE(r.follow->enabled());
    const glm::vec3 stopped = r.at();
    frames(30);
    // Compared exactly, as neither part may move the rig by even a small amount.
    EXPECT_EQ(r.at(), stopped);

    mode(GameModes::Play);
    EXPECT_TRUE(r.follow->enabled());
    EXPECT_FALSE(r.mover->enabled());
    // After 180 frames less than a millionth of the way is left.
    frames(180);
    expectNear(r.at(), {6, 0, 0});
}

// The share of the way covered is damping times frame time, capped at 1. With 0.25 s, a damping of
// 4 gives exactly 1, 10 gives 2.5 and is capped so the target is not overshot, and 2 gives one
// half. These numbers are exact in floating point, so the positions are compared with EXPECT_EQ.
TEST_F(CameraSystemTest, DampingTimesFrameTimeOfOneOrMoreJumpsInOneFrame) {
    struct Case {
        float damping;
        float share; // of the way one frame of 0.25 s covers
    };
    Transform& followed = object("followed").transform();
    followed.setPosition({8, 0, 0});
    for (const Case c : {Case{4, 1}, Case{10, 1}, Case{2, 0.5f}}) {
        SCOPED_TRACE(c.damping);
        SmoothFollow& follow = object("follower").addComponent<SmoothFollow>();
        follow.damping = c.damping;
        follow.setTarget(followed);
        SmoothMoveable& mover = object("mover").addComponent<SmoothMoveable>();
        mover.damping = c.damping;
        mover.moveTo({0, 0, -8});
        frame(0.25f);
        EXPECT_EQ(follow.transform().position(), glm::vec3(8, 0, 0) * c.share);
        EXPECT_EQ(mover.transform().position(), glm::vec3(0, 0, -8) * c.share);
    }
}

TEST_F(CameraSystemTest, LockedAxesOfTheMoverKeepTheCurrentPosition) {
    SmoothMoveable& mover = object("mover").addComponent<SmoothMoveable>();
    mover.transform().setPosition({1, 2, 3});
    // A false flag locks the axis: the target takes that component from the object's position,
    // here y = 2, and not from the argument.
    mover.y = false;
    mover.moveTo({5, 6, 7});
    EXPECT_EQ(mover.getTargetPosition(), glm::vec3(5, 2, 7));
    // No frame has run, so the object is still at (1, 2, 3). The delta starts there and not at the
    // earlier target (5, 2, 7), hence x = 2 and z = 4.
    mover.moveDelta({1, 1, 1});
    EXPECT_EQ(mover.getTargetPosition(), glm::vec3(2, 2, 4));
    // With the locks swapped, x and z return to the object's 1 and 3 instead of keeping 2 and 4
    // from the last target.
    mover.x = mover.z = false;
    mover.y = true;
    mover.moveDelta({1, 1, 1});
    EXPECT_EQ(mover.getTargetPosition(), glm::vec3(1, 3, 3));
}

TEST_F(CameraSystemTest, ACharacterSpawnedAfterTheCameraStartedIsPickedUp) {
    mode(GameModes::Play);
    Rig r = rig({0, 0, 0});
    frames(10);
    EXPECT_FALSE(r.follow->hasTarget());
    EXPECT_EQ(r.at(), glm::vec3(0));

    Transform& first = player({3, 0, 0});
    // The follower keeps looking while it has no target, so a late player is found by its tag
    // within two frames and the rig is already moving.
    frames(2);
    EXPECT_EQ(r.follow->target.get(), &first);
    EXPECT_GT(r.at().x, 0.0f);

    // Killed and spawned again: the new character is followed once the old one is gone.
    engine.destroy(first.sceneObject());
    frame();
    // The destroyed character must read as no target, or the follower would not look for the next
    // one.
    EXPECT_FALSE(r.follow->hasTarget());
    Transform& second = player({-3, 0, 0});
    frames(2);
    EXPECT_EQ(r.follow->target.get(), &second);
}

TEST_F(CameraSystemTest, ARigWithoutItsPartsFailsAtStartAndLeavesModeChangesAlone) {
    SceneObject& broken = object("rig");
    // All the parts but SmoothFollow are added, so the error must name exactly that one.
    broken.addComponent<GlobalDragHandler>();
    broken.addComponent<SmoothMoveable>();
    broken.addComponent<AreaRestrictor>();
    broken.addComponent<CameraSystem>();
    // Drops errors reported earlier, so that the count below covers only the frame in which the
    // rig starts.
    engine.clearReportedErrors();
    frame();
    ASSERT_EQ(engine.reportedErrors().size(), 1u);
    EXPECT_NE(engine.reportedErrors().front().find("CameraSystem: the rig has no SmoothFollow."), std::string::npos)
        << engine.reportedErrors().front();
    // A rig whose start failed must not disturb the controller: the change goes through without an
    // exception and the mode is kept.
    mode(GameModes::Play);
    EXPECT_EQ(GameController::getInstance().getGameMode(), GameModes::Play);
}

} // namespace
