#include "support/Character.h"
#include "support/EngineTest.h"

#include "audio/soundfx/SoundFXController.h"
#include "audio/soundfx/SoundFXProvider.h"
#include "flow/GameController.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/store/Saves.h"
#include "player/input/GlobalPointerHandler.h"
#include "player/move/RigidbodyMoveController.h"
#include "support/Boxes.h"
#include "support/TempDir.h"

#include <map>
#include <utility>

using namespace Platform;
using Tessaro::Game::GameController;
using Tessaro::Game::GameModes;
using Tessaro::Game::Player::PlayerController;

namespace {

// A floor of unit blocks (tops at y = 0) from x = -3 to 12 along z = 0, and whatever walls a test adds.
class PlayerControllerTest : public TestSupport::EngineTest {
protected:
    TestSupport::TempDir folder{"player"};
    Saves saves{folder.path()};

    void SetUp() override {
        engine.addSystem<PhysicsWorld>();
        for (int x = -3; x <= 12; ++x) {
            for (int z = -3; z <= 3; ++z) {
                floor_[{x, z}] = &block({float(x), -0.5f, float(z)}, "Ground");
            }
        }
        GameController::getInstance().setGameMode(GameModes::Play);
    }
    Collider& block(glm::vec3 centre, const std::string& tag = "Untagged") {
        Collider& made = TestSupport::box(engine, "block", centre);
        made.sceneObject().setTag(tag);
        return made;
    }
    PlayerController& character(glm::vec3 feet = {0, 0, 0}) {
        PlayerController& made = TestSupport::buildCharacter(scene(), feet);
        frames(20, 0.02f); // settle on the floor
        return made;
    }
    // Takes the floor block out of the cell (gone at the end of the next frame).
    void dig(int x, int z) { engine.destroy(floor_.at({x, z})->sceneObject()); }
    glm::vec3 position(PlayerController& player) { return player.transform().position(); }
    // One drag event of the press made at pressTime, dragged so far along the direction.
    static PointerEventData drag(double pressTime, glm::vec3 direction) {
        PointerEventData data;
        data.pressTime = pressTime;
        data.pointerPressRaycast.worldPosition = {0, -5, 0};
        data.pointerCurrentRaycast.worldPosition = glm::vec3(0, -5, 0) + direction;
        return data;
    }
    // The directions of the drags the character refused, in order.
    std::vector<glm::vec3>& refusals(PlayerController& player) {
        connections += player.OnDragRefused().add([this](const glm::vec3& d) { refused_.push_back(d); });
        return refused_;
    }

private:
    std::vector<glm::vec3> refused_;
    std::map<std::pair<int, int>, Collider*> floor_;
};

TEST_F(PlayerControllerTest, ARunStopsFlushAgainstTheWallItsHeadMeets) {
    block({8, 0.5f, 0}); // a wall block standing on the floor at x = 8
    PlayerController& player = character();
    player.startWalk({3, 0, 0.5f});
    EXPECT_TRUE(player.isWalking());
    frames(150, 0.02f);
    EXPECT_FALSE(player.isWalking());
    // The character's solid bounds (head 0.9 wide) touch the wall's face at x = 7.5.
    const Bounds head = player.headCollider->bounds();
    EXPECT_NEAR(head.max().x, 7.5f, 1e-5f);
    EXPECT_NEAR(position(player).z, 0.0f, 1e-5f) << "the run kept its axis";
    EXPECT_NEAR(player.moveController->Rigidbody()->velocity().x, 0.0f, 1e-6f);
    frames(20, 0.02f);
    EXPECT_NEAR(player.headCollider->bounds().max().x, 7.5f, 1e-5f) << "and stays there";
}

// Off a ledge one block high and falling, the run meets a step as high as the ledge with its legs
// while its head, wider than the legs, passes over the step's top edge.
TEST_F(PlayerControllerTest, AFallingRunThatMeetsAStepWithItsLegsEndsAndTheCharacterLandsBeforeIt) {
    for (int x = -3; x <= 1; ++x) {
        block({float(x), 0.5f, 0}, "Ground");
    }
    block({4, 0.5f, 0});
    PlayerController& player = character({0, 1, 0});
    std::vector<glm::vec3> stops;
    connections += player.OnRunStopped().add([&](const glm::vec3& d) { stops.push_back(d); });
    player.startWalk({1, 0, 0});
    ASSERT_TRUE(player.isWalking());
    frames(100, 0.02f);
    EXPECT_FALSE(player.isWalking());
    EXPECT_EQ(stops, (std::vector<glm::vec3>{{1, 0, 0}}));
    EXPECT_NEAR(player.headCollider->bounds().max().x, 3.5f, 1e-5f) << "flush against the step's face";
    EXPECT_NEAR(player.legsCollider->bounds().min().y, 0.0f, 1e-4f) << "standing on the floor, not hung on the step";
    EXPECT_TRUE(player.canStartRun());
}

// A hole of one or two cells across a run's way: the legs dip in and meet its far side, and the
// character drops into it rather than sticking at floor height over it.
TEST_F(PlayerControllerTest, ARunOverAHoleDropsIntoIt) {
    struct Case {
        int z;
        std::vector<int> hole;
        float headFront;
    };
    const Case cases[] = {{-2, {5}, 5.5f}, {2, {5, 6}, 6.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hole.size());
        for (int x : c.hole) {
            dig(x, c.z);
        }
        PlayerController& player = character({0, 0, float(c.z)});
        player.startWalk({1, 0, 0});
        frames(100, 0.02f);
        EXPECT_FALSE(player.isWalking());
        EXPECT_LT(position(player).y, -3.0f) << "fell through the hole";
        EXPECT_NEAR(player.headCollider->bounds().max().x, c.headFront, 1e-5f) << "straight down the far side";
        EXPECT_NEAR(position(player).z, float(c.z), 1e-5f);
        engine.destroy(player.sceneObject());
    }
}

// Pieces thinner than their cell (a cannon 0.9 wide, a door 0.2 thick met from its far side) stop
// a run with the character on the grid, its leading face on the face of the cell before the piece.
TEST_F(PlayerControllerTest, ARunStoppedByAPieceThinnerThanItsCellEndsOnTheGrid) {
    struct Case {
        const char* what;
        glm::vec3 centre;
        glm::vec3 size;
        glm::vec3 feet;
        glm::vec3 drag;
        float front;
    };
    const Case cases[] = {
        {"cannon", {8, 0.45f, -2}, glm::vec3(0.9f), {2, 0, -2}, {1, 0, 0}, 7.5f},
        {"door from its far side", {5.6f, 0.5f, 2}, {0.2f, 1, 1}, {10, 0, 2}, {-1, 0, 0}, 6.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::box(engine, c.what, c.centre, {c.size});
        PlayerController& player = character(c.feet);
        player.startWalk(c.drag);
        frames(150, 0.02f);
        ASSERT_FALSE(player.isWalking());
        const Bounds head = player.headCollider->bounds();
        EXPECT_NEAR(c.drag.x > 0 ? head.max().x : head.min().x, c.front, 1e-5f);
        frames(20, 0.02f);
        EXPECT_TRUE(player.canStartRun()) << "at rest where it stopped";
        engine.destroy(player.sceneObject());
    }
}

TEST_F(PlayerControllerTest, ARunAlongTheWallItStoppedAtGoesOnAndTheBumpStopsItOnce) {
    for (int z = -3; z <= 3; ++z) {
        block({8, 0.5f, float(z)}); // a wall of separate blocks along x = 8
    }
    block({7, 0.5f, 3}); // and one at its far end, in the way of a run along it
    PlayerController& player = character();
    player.startWalk({1, 0, 0});
    frames(150, 0.02f);
    ASSERT_FALSE(player.isWalking());
    player.startWalk({0, 0, 1});
    frames(100, 0.02f);
    EXPECT_FALSE(player.isWalking());
    EXPECT_NEAR(player.headCollider->bounds().max().z, 2.5f, 1e-5f) << "stopped by the block ahead, not the wall";
    EXPECT_NEAR(player.headCollider->bounds().max().x, 7.5f, 1e-5f);
}

TEST_F(PlayerControllerTest, RunDirectionsTurnTheCharacterToTheirYaw) {
    struct Case {
        glm::vec3 drag;
        float yaw;
    };
    const Case cases[] = {{{0, 0, -1}, 0}, {{1, 0, 0}, -90}, {{-1, 0, 0}, 90}, {{0, 0, 1}, 180}};
    for (const Case& c : cases) {
        PlayerController& player = character({2, 0, 0});
        player.startWalk(c.drag);
        ASSERT_TRUE(player.isWalking());
        const glm::quat expected = glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0));
        EXPECT_NEAR(std::abs(glm::dot(player.transform().rotation(), expected)), 1.0f, 1e-5f) << c.yaw;
        engine.destroy(player.sceneObject());
        frame(0.02f);
    }
}

TEST_F(PlayerControllerTest, DragsDuringARunOrInTheAirOrAgainstAWallStartNothing) {
    PlayerController& player = character();
    player.startWalk({1, 0, 0});
    frames(5, 0.02f);
    EXPECT_FALSE(player.canStartRun()) << "running";
    player.startWalk({0, 0, 1});
    frames(5, 0.02f);
    EXPECT_NEAR(position(player).z, 0.0f, 1e-5f) << "a second drag during a run changes nothing";
    player.stopWalk();

    PlayerController& flying = character({0, 0, 2});
    flying.moveController->Rigidbody()->setPosition({0, 5, 2});
    frame(0.02f);
    const glm::vec3 sit = flying.getLastSitPosition();
    EXPECT_FALSE(flying.canStartRun()) << "airborne";
    flying.startWalk({1, 0, 0});
    EXPECT_FALSE(flying.isWalking()) << "airborne";
    EXPECT_EQ(flying.getLastSitPosition(), sit) << "and no sit position saved";

    block({-1, 0.5f, -2});
    PlayerController& blocked = character({-1.6f + 0.0f, 0, -2});
    EXPECT_FALSE(blocked.isPossibleMoveDirection({1, 0, 0}));
    EXPECT_TRUE(blocked.canStartRun()) << "ready for a drag: the way ahead is the drag's to check";
    EXPECT_FALSE(blocked.canStartRun({1, 0, 0}));
    EXPECT_TRUE(blocked.canStartRun({-1, 0, 0}));
    const glm::quat before = blocked.transform().rotation();
    blocked.startWalk({1, 0, 0});
    EXPECT_FALSE(blocked.isWalking()) << "something within half a unit of the head";
    EXPECT_EQ(blocked.transform().rotation(), before) << "no turn";
}

// A gesture sends drag events for as long as the pointer moves: one answer each, a run or a refusal.
TEST_F(PlayerControllerTest, ADragThatCannotRunIsRefusedOncePerGestureAndTheBodyStaysPut) {
    block({1, 0.5f, 0}); // a wall right ahead along +X
    PlayerController& player = character();
    const std::vector<glm::vec3>& refused = refusals(player);
    const glm::vec3 at = position(player);
    const glm::quat facing = player.transform().rotation();
    const glm::vec3 sit = player.getLastSitPosition();

    player.onDrag(drag(1.0, {2, 0, 0.5f}));
    player.onDrag(drag(1.0, {3, 0, 0.2f})); // the same press, dragged on
    frames(10, 0.02f);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], glm::vec3(1, 0, 0)) << "the grid direction the drag asked for";
    EXPECT_EQ(position(player), at) << "the body is not moved";
    EXPECT_EQ(player.transform().rotation(), facing) << "nor turned";
    EXPECT_EQ(player.getLastSitPosition(), sit);
    EXPECT_EQ(player.moveController->Rigidbody()->velocity(), glm::vec3(0));

    player.onDrag(drag(2.0, {2, 0, 0}));
    EXPECT_EQ(refused.size(), 2u) << "a new press is answered again";

    // A run starts: its own press stays answered while it runs and after it stopped at a wall.
    block({-4, 0.5f, 0});
    player.onDrag(drag(3.0, {-2, 0, 0}));
    ASSERT_TRUE(player.isWalking());
    player.onDrag(drag(3.0, {-2, 0, 1.5f}));
    frames(60, 0.02f);
    ASSERT_FALSE(player.isWalking());
    player.onDrag(drag(3.0, {-3, 0, 0}));
    EXPECT_EQ(refused.size(), 2u) << "the drag that started the run is not refused as it goes on";
}

TEST_F(PlayerControllerTest, DragsDuringARunOrInTheAirAreRefusedButNotWhenOutOfPlay) {
    PlayerController& player = character();
    const std::vector<glm::vec3>& refused = refusals(player);
    player.onDrag(drag(1.0, {2, 0, 0}));
    frames(5, 0.02f);
    const glm::vec3 running = position(player);
    player.onDrag(drag(2.0, {0, 0, 2})); // a new press during the run
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], glm::vec3(0, 0, 1));
    frames(5, 0.02f);
    EXPECT_TRUE(player.isWalking());
    EXPECT_GT(position(player).x, running.x) << "the run goes on";
    EXPECT_NEAR(position(player).z, 0.0f, 1e-6f);
    engine.destroy(player.sceneObject());

    PlayerController& flying = character({0, 0, 2});
    refusals(flying);
    flying.moveController->Rigidbody()->setPosition({0, 5, 2});
    frame(0.02f);
    flying.onDrag(drag(3.0, {0, 0, -2}));
    EXPECT_EQ(refused.size(), 2u) << "airborne";
    EXPECT_FALSE(flying.isWalking());

    flying.freeze();
    flying.onDrag(drag(4.0, {0, 0, -2}));
    EXPECT_EQ(refused.size(), 2u) << "a frozen character is out of play";
    flying.unFreeze();
    GameController::getInstance().setGameMode(GameModes::View);
    flying.onDrag(drag(5.0, {0, 0, -2}));
    EXPECT_EQ(refused.size(), 2u) << "drags outside play are no moves";
}

TEST_F(PlayerControllerTest, ARunStopIsToldOnceWithTheCharacterFlushAtItsStop) {
    block({5, 0.5f, 0});
    PlayerController& player = character();
    const std::vector<glm::vec3>& refused = refusals(player);
    std::vector<float> stoppedAt;
    connections += player.OnRunStopped().add([&](const glm::vec3& d) {
        EXPECT_EQ(d, glm::vec3(1, 0, 0)) << "the way the run went";
        stoppedAt.push_back(player.headCollider->bounds().max().x);
    });
    player.onDrag(drag(1.0, {2, 0, 0}));
    frames(100, 0.02f);
    ASSERT_EQ(stoppedAt.size(), 1u);
    EXPECT_NEAR(stoppedAt[0], 4.5f, 1e-5f) << "told once placed flush";
    EXPECT_TRUE(refused.empty()) << "a started run refuses nothing";
}

TEST_F(PlayerControllerTest, ADragRunsOnTheDataOfTheHandlerItListensTo) {
    // The character's own handler stays quiet; the one it listens to sits on another object.
    auto& input = object("input").addComponent<Tessaro::Input::GlobalDragHandler>();
    PlayerController& player = TestSupport::buildCharacter(scene(), {0, 0, 0});
    player.dragHandler = input;
    frames(20, 0.02f);
    PointerEventData data;
    data.pointerPressRaycast.worldPosition = {0, -5, 0};
    data.pointerCurrentRaycast.worldPosition = {0, -5, 2};
    input.onGlobalDrag(data);
    EXPECT_TRUE(player.isWalking());
    frames(20, 0.02f);
    EXPECT_GT(position(player).z, 0.5f) << "along the drag";
}

TEST_F(PlayerControllerTest, DragsAreIgnoredOutsidePlayMode) {
    PlayerController& player = character();
    GameController::getInstance().setGameMode(GameModes::View);
    PointerEventData data;
    data.pointerCurrentRaycast.worldPosition = {3, -5, 0};
    player.onDrag(data);
    EXPECT_FALSE(player.isWalking());
    GameController::getInstance().setGameMode(GameModes::Play);
    player.onDrag(data);
    EXPECT_TRUE(player.isWalking());
}

TEST_F(PlayerControllerTest, KillAndReviveAtTheLastSitPosition) {
    PlayerController& player = character({1, 0, 0});
    player.saveLastSitPosition(position(player));
    const glm::vec3 sit = position(player);
    player.startWalk({1, 0, 0});
    frames(20, 0.02f);
    player.kill();
    EXPECT_TRUE(player.isFrozen());
    EXPECT_FALSE(player.headCollider->enabled()) << "colliders off";
    EXPECT_EQ(static_cast<TestSupport::CountingEffector&>(player.killedEffector.require()).started, 1);
    player.unFreeze();
    player.revive();
    EXPECT_TRUE(player.headCollider->enabled()) << "colliders back on before the move";
    EXPECT_FALSE(player.isWalking());
    EXPECT_NEAR(position(player).x, sit.x, 1e-4f);
}

// The shipped character's animator keeps playing after a kill: ending the run takes it back to
// the sit clip, whose event must not turn the place of death into the place to revive at.
TEST_F(PlayerControllerTest, AKilledCharacterStaysPutAndRevivesWhereItLastSat) {
    Serialization::TypeRegistry types;
    engine.addSystem<AnimationSystem>(types, folder.path());
    auto sit = std::make_shared<AnimationClip>();
    sit->length = 0.25f;
    AnimationEvent sat;
    sat.time = 0.25f;
    sat.functionName = "onAnimationSit";
    sit->addEvent(sat);
    auto machine = std::make_shared<AnimatorController>();
    machine->parameters = {{"Walk", AnimatorControllerParameterType::Bool},
                           {"Jump", AnimatorControllerParameterType::Bool},
                           {"Speed", AnimatorControllerParameterType::Float}};
    machine->states = {{"Sit", sit, 1.0f}, {"Walk", nullptr, 1.0f}};
    machine->defaultState = "Sit";
    machine->transitions = {{"Sit", "Walk", {{"Walk", AnimatorConditionMode::If}}},
                            {"Walk", "Sit", {{"Walk", AnimatorConditionMode::IfNot}}}};
    PlayerController& player = TestSupport::buildCharacter(scene(), {1, 0, 0});
    player.animator->setController(machine);
    frames(20, 0.02f); // settled, and sat down once
    const glm::vec3 sitting = position(player);
    player.startWalk({1, 0, 0});
    frames(20, 0.02f);
    player.kill();
    const glm::vec3 died = position(player);
    ASSERT_GT(died.x, sitting.x + 1.0f);
    frames(50, 0.02f); // the sit clip plays through once more
    EXPECT_EQ(position(player), died) << "not a step further once frozen";
    player.unFreeze();
    player.revive();
    EXPECT_NEAR(position(player).x, sitting.x, 1e-4f) << "back where it last sat, out of the line of fire";

    // Frozen alone (a pause, a finished level), it saves none either.
    player.stopWalk();
    frames(20, 0.02f);
    const glm::vec3 before = player.getLastSitPosition();
    player.freeze();
    player.moveController->Rigidbody()->setPosition(before + glm::vec3(3, 0, 0));
    player.onAnimationSit();
    player.saveLastSitPosition(position(player));
    EXPECT_EQ(player.getLastSitPosition(), before);
}

// Drags exactly on the diagonals run along X (45° to +X, 135° to -X); just past them, along Z.
TEST_F(PlayerControllerTest, DiagonalDragsSnapByTheBoundaryRule) {
    struct Case {
        glm::vec3 drag;
        glm::vec3 run;
    };
    const Case cases[] = {{{1, 0, 1}, {1, 0, 0}},       {{1, 0, 1.001f}, {0, 0, 1}}, {{-1, 0, 1}, {-1, 0, 0}},
                          {{-1, 0, 1.001f}, {0, 0, 1}}, {{1, 0, -1}, {1, 0, 0}},     {{-1, 0, -1.001f}, {0, 0, -1}}};
    for (const Case& c : cases) {
        PlayerController& player = character({2, 0, 0});
        const glm::vec3 start = position(player);
        player.startWalk(c.drag);
        frames(5, 0.02f);
        const glm::vec3 moved = position(player) - start;
        EXPECT_GT(glm::dot(glm::normalize(glm::vec3(moved.x, 0, moved.z)), c.run), 0.9999f)
            << c.drag.x << "," << c.drag.z;
        engine.destroy(player.sceneObject());
        frame(0.02f);
    }
}

// Also when the head meets two blocks of the wall at once, running off the grid between them.
TEST_F(PlayerControllerTest, AWallStoppingARunPlaysTheBumpOnce) {
    auto& audio = engine.addSystem<AudioSystem>(folder.path() / "audio");
    SceneObject& speaker = object("sound effects");
    auto& source = speaker.addComponent<AudioSource>();
    speaker.addComponent<Tessaro::Audio::SoundFX::SoundFXController>().audioSource = source;
    auto clip = audio.clips().add(AudioClip("bump", 1, 48000, std::vector<float>(4800, 0.5f)));
    block({5, 0.5f, 0});
    block({5, 0.5f, 1});
    for (float z : {0.0f, 0.5f}) {
        PlayerController& player = character({0, 0, z});
        using Tessaro::Audio::SoundFX::SoundFXTypes;
        player.sceneObject().addComponent<Tessaro::Audio::SoundFX::SoundFXProvider>().sound = {SoundFXTypes::Collision,
                                                                                               clip, 1, 0, 0};
        int stops = 0;
        connections += player.OnRunStopped().add([&stops](const glm::vec3&) { ++stops; });
        auto& record = static_cast<NullAudioBackend&>(audio.backend());
        record.clear();
        player.startWalk({1, 0, 0});
        frames(100, 0.02f);
        ASSERT_FALSE(player.isWalking());
        int bumps = 0;
        for (const auto& entry : record.entries(NullAudioBackend::Kind::Start)) {
            bumps += entry.clip == "bump" ? 1 : 0;
        }
        EXPECT_EQ(bumps, 1) << z;
        EXPECT_EQ(stops, 1) << z;
        EXPECT_NEAR(player.headCollider->bounds().max().x, 4.5f, 1e-5f) << z;
        engine.destroy(player.sceneObject());
        frame(0.02f);
    }
}

// The sit position is kept in the ground's own coordinates, so it travels with that ground.
TEST_F(PlayerControllerTest, ASitPositionOnGroundThatMovedIsRestoredAtItsNewPlace) {
    Collider& raft = block({0, 2.5f, 6}, "Ground");
    PlayerController& player = character({0, 3, 6});
    player.saveLastSitPosition(position(player));
    const glm::vec3 sit = position(player);
    raft.transform().setPosition({4, 2.5f, 6});
    player.kill();
    player.unFreeze();
    player.revive();
    EXPECT_NEAR(glm::distance(position(player), sit + glm::vec3(4, 0, 0)), 0.0f, 1e-4f);
}

} // namespace
