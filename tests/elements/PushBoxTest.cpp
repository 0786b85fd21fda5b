#include "elements/CollisionMoveBoxInteractor.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "support/Boxes.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using namespace Platform;
using Tessaro::Game::CollisionMoveBox;

namespace {

// Something that may push boxes: a body sliding without gravity.
class Pusher : public Tessaro::LevelElement, public Tessaro::ICollisionMoveBoxPusher {
public:
    bool onInteractionStart(Tessaro::ILevelElement&) override { return true; }
    void onInteractionEnd(Tessaro::ILevelElement&) override {}
};

class PushBoxTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        engine.addSystem<PhysicsWorld>();
        // A floor of unit blocks under y = 0: the sliding box crosses their seams.
        for (int x = -2; x <= 12; ++x) {
            block("floor", {static_cast<float>(x), -0.5f, 0});
        }
    }
    Collider& block(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f)) {
        return TestSupport::box(engine, name, position, {.size = size});
    }
    CollisionMoveBox& box(glm::vec3 position, const std::string& name = "box") {
        SceneObject& made = object(name);
        made.setActive(false);
        made.transform().setPosition(position);
        Collider& outer = made.addComponent<Collider>();
        RigidBody& body = made.addComponent<RigidBody>();
        body.setConstraints(RigidBodyConstraints::FreezeRotation);
        auto& mover = made.addComponent<Tessaro::Move::RigidbodyMoveController>();
        mover.rigidbody = body;
        auto& piece = made.addComponent<CollisionMoveBox>();
        piece.moveController = mover;
        piece.outerCollider = outer;
        made.addComponent<Tessaro::Game::CollisionMoveBoxInteractor>();
        connections += piece.OnSlideStart().addListener([this] { ++slideStarts; });
        connections += piece.OnSlideEnd().addListener([this] { ++slideEnds; });
        made.setActive(true);
        return piece;
    }
    // Runs into the box from -X at 4 units per second.
    RigidBody& pushFromLeft(glm::vec3 position) {
        RigidBody& body =
            TestSupport::bodyBox(engine, "pusher", position, {.size = glm::vec3(0.8f)}, {.gravity = false});
        body.setVelocity({4, 0, 0});
        body.sceneObject().addComponent<Pusher>();
        return body;
    }
    void run(float seconds) { frames(static_cast<int>(seconds * 50.0f), 0.02f); }

    int slideStarts = 0;
    int slideEnds = 0;
};

TEST_F(PushBoxTest, APushedBoxSlidesOverTheSeamsAndStopsFlushAgainstTheWall) {
    CollisionMoveBox& piece = box({0, 0.5f, 0});
    Collider& wall = block("wall", {6, 0.5f, 0});
    pushFromLeft({-1.5f, 0.5f, 0});
    run(2.0f);
    EXPECT_EQ(slideStarts, 1);
    EXPECT_EQ(slideEnds, 1);
    EXPECT_FLOAT_EQ(piece.OuterCollider()->bounds().max().x, wall.bounds().min().x);
    EXPECT_FLOAT_EQ(piece.transform().position().y, 0.5f);
    EXPECT_EQ(piece.moveController->Rigidbody()->velocity(), glm::vec3(0.0f));
    // A box at rest can be pushed again, but not into the wall.
    EXPECT_FALSE(piece.canSlideStart({1, 0, 0}));
    EXPECT_TRUE(piece.canSlideStart({-1, 0, 0}));
}

// The sweep starts 5 % inside the box, so its 0.2 reach ends 0.15 beyond the box's face.
TEST_F(PushBoxTest, NoSlideStartsWithLessThanTheFreeDistanceAhead) {
    struct Case {
        float gap;
        int starts;
    };
    for (const Case c : {Case{0.0f, 0}, Case{0.1f, 0}, Case{0.14f, 0}, Case{0.16f, 1}, Case{0.3f, 1}}) {
        SCOPED_TRACE(c.gap);
        slideStarts = 0;
        CollisionMoveBox& piece = box({0, 0.5f, 0});
        Collider& wall = block("wall", {1.0f + c.gap, 0.5f, 0});
        RigidBody& pusher = pushFromLeft({-1.5f, 0.5f, 0});
        run(0.5f);
        EXPECT_EQ(slideStarts, c.starts);
        for (SceneObject* made : {&piece.sceneObject(), &wall.sceneObject(), &pusher.sceneObject()}) {
            engine.destroy(*made);
        }
        frame();
    }
}

TEST_F(PushBoxTest, TheSweepLeavesOutTheOuterFivePercentOnEachSide) {
    CollisionMoveBox& piece = box({0, 0.5f, 0});
    // Reaches 0.04 into the box's width from +Z, 0.1 ahead: inside the outer 5 %.
    block("grazing", {0.6f + 0.5f, 0.5f, 0.46f + 0.5f});
    EXPECT_TRUE(piece.isPossibleMoveDirection({1, 0, 0}));
    // 0.06 into the width: the sweep meets it.
    block("blocking", {0.6f + 0.5f, 0.5f, -0.44f - 0.5f});
    EXPECT_FALSE(piece.isPossibleMoveDirection({1, 0, 0}));
}

TEST_F(PushBoxTest, ASlidingBoxStopsFlushAgainstAnotherBoxWithoutPushingIt) {
    CollisionMoveBox& first = box({0, 0.5f, 0}, "first");
    CollisionMoveBox& second = box({5, 0.5f, 0}, "second");
    pushFromLeft({-1.5f, 0.5f, 0});
    run(2.0f);
    EXPECT_EQ(slideStarts, 1);
    EXPECT_EQ(slideEnds, 1);
    EXPECT_FLOAT_EQ(first.transform().position().x, 4.0f);
    EXPECT_FLOAT_EQ(second.transform().position().x, 5.0f);
}

TEST_F(PushBoxTest, SlidingPastWithAFaceTouchingTheBoxIsNoPush) {
    // Along the next row, flush against the box's -Z face, from -X to well beyond it; the line
    // between the centres passes 45 degrees on the way.
    CollisionMoveBox& piece = box({0, 0.5f, 0});
    for (int x = -2; x <= 4; ++x) {
        block("floor", {static_cast<float>(x), -0.5f, -1.0f});
    }
    pushFromLeft({-2.0f, 0.5f, -0.9f});
    run(1.5f);
    EXPECT_EQ(slideStarts, 0);
    EXPECT_EQ(piece.transform().position(), glm::vec3(0, 0.5f, 0));
}

TEST_F(PushBoxTest, AMovingBoxIsNotPushedAgain) {
    CollisionMoveBox& piece = box({0, 0.5f, 0});
    frame(0.02f);
    piece.startSlideInDirection({1, 0, 0});
    run(0.2f);
    EXPECT_FALSE(piece.canSlideStart({1, 0, 0}));
    EXPECT_FALSE(piece.canSlideStart({0, 0, 1}));
}

} // namespace
