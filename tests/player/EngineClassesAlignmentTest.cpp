/*
 * Checks the helpers that place one object's colliders against another's or against the grid, and
 * those that reduce a direction to one horizontal axis. The pure calculations run on bounds and
 * vectors alone, while the other tests build blocks and bodies in the physics fixture and read
 * their positions afterwards. Throughout, the alignment helpers act only on directions along a
 * single axis, and a diagonal moves nothing.
 */
#include "physics/PhysicsTest.h"

#include "platform/Errors.h"
#include "player/EngineClassesExtension.h"
#include "support/LogCapture.h"

using namespace Platform;
using Tessaro::EngineClassesExtension;

namespace {

class EngineClassesAlignmentTest : public PhysicsTesting::PhysicsTest {};

TEST(EngineClassesAlignment, AlignTranslationPutsTheLeadingFaceOnTheTargetsOppositeFace) {
    // A unit box at the origin and a target box from (2, 3, 4) to (3, 5, 7).
    const Bounds box = Bounds::fromMinMax({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
    const Bounds target = Bounds::fromMinMax({2, 3, 4}, {3, 5, 7});
    struct Case {
        glm::vec3 direction;
        glm::vec3 translation;
    };
    // The face that leads in the direction is put on the target's nearer face. For +Y the box's
    // top at 0.5 goes to the target's bottom at 3, so 2.5; for -Y its bottom at -0.5 goes to the
    // top at 5, so 5.5. The other axes are left alone. Diagonals, zero and vectors not exactly one
    // unit long, even 0.9999, give no translation.
    const std::vector<Case> cases = {
        {{0, 1, 0}, {0, 2.5f, 0}},    {{0, -1, 0}, {0, 5.5f, 0}}, {{1, 0, 0}, {1.5f, 0, 0}},
        {{-1, 0, 0}, {3.5f, 0, 0}},   {{0, 0, 1}, {0, 0, 3.5f}},  {{0, 0, -1}, {0, 0, 7.5f}},
        {{0.7f, 0, 0.7f}, {0, 0, 0}}, {{2, 0, 0}, {0, 0, 0}},     {{0, 0, 0}, {0, 0, 0}},
        {{0.9999f, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EngineClassesExtension::getAlignTranslation(box, target, c.direction), c.translation)
            << c.direction.x << ", " << c.direction.y << ", " << c.direction.z;
    }
}

TEST_F(EngineClassesAlignmentTest, GridSnapUsesTheOuterFacesOfAllSolidCollidersOfBothSides) {
    // The mover: a box ending at x = 2.2 plus a child ending at x = 3.2; its trigger reaching
    // further must not count.
    Collider& mover = block({1.7f, 0.5f, 0}, glm::vec3(1.0f), "mover");
    Collider& reach = block({2.7f, 0.5f, 0}, glm::vec3(1.0f), "moverChild");
    reach.sceneObject().setParent(&mover.sceneObject());
    // The sensor is centred at x = 1.7 and reaches 4.2, past the target's face at 4. If it
    // counted, the mover would go back by 0.2 instead of forward by 0.8.
    Collider& sensor = mover.sceneObject().addComponent<Collider>();
    sensor.setSize({5, 1, 1});
    sensor.setTrigger(true);
    // The target starts at x = 4 with its second box, the first one is further away.
    Collider& target = block({5.5f, 0.5f, 0}, glm::vec3(1.0f), "target");
    Collider& front = block({4.5f, 0.5f, 3}, glm::vec3(1.0f), "targetChild");
    front.sceneObject().setParent(&target.sceneObject());

    TestSupport::LogCapture log(spdlog::level::debug); // a developer's line, not a player's
    // The solid bounds of the mover end at 3.2 and those of the target begin at 4, so the whole
    // mover shifts by 0.8, from 1.7 to 2.5. The child moves along with its parent.
    EngineClassesExtension::alignPhysicalPositionTo(mover.sceneObject(), target.sceneObject(), {1, 0, 0});
    EXPECT_NEAR(mover.sceneObject().transform().position().x, 2.5f, 1e-5f) << "moved by +0.8";
    EXPECT_NEAR(reach.bounds().max().x, 4.0f, 1e-5f);
    EXPECT_TRUE(log.any("Set Position of mover to (2.50000, 0.50000, 0.00000) next to target on position "
                        "(5.50000, 0.50000, 0.00000)"));

    EngineClassesExtension::alignPhysicalPositionTo(mover.sceneObject(), target.sceneObject(), {0.7f, 0, 0.7f});
    EXPECT_NEAR(mover.sceneObject().transform().position().x, 2.5f, 1e-5f) << "a diagonal moves nothing";
    EXPECT_EQ(log.lines().size(), 2u) << "but still logs";

    // Going back, the leading face is the mover's at z = -0.5 and the target's far face is its
    // child's at 3 + 0.5 = 3.5, so the mover goes to z = 4.
    EngineClassesExtension::alignPhysicalPositionTo(mover.sceneObject(), target.sceneObject(), {0, 0, -1});
    EXPECT_NEAR(mover.sceneObject().transform().position().z, 4.0f, 1e-5f) << "back: onto the target's far side";
}

TEST_F(EngineClassesAlignmentTest, GridSnapRefusesASideWithoutSolidColliders) {
    Collider& mover = block({0, 0, 0}, glm::vec3(1.0f), "mover");
    SceneObject& empty = object("ghost");
    // A trigger does not count as solid, so this object has a collider and is still refused.
    empty.addComponent<Collider>().setTrigger(true);
    // Either side may be the one without colliders. The message names both objects in the order of
    // the arguments and does not say which one is at fault.
    for (const bool emptyIsTarget : {true, false}) {
        SceneObject& first = emptyIsTarget ? mover.sceneObject() : empty;
        SceneObject& second = emptyIsTarget ? empty : mover.sceneObject();
        try {
            EngineClassesExtension::alignPhysicalPositionTo(first, second, {1, 0, 0});
            ADD_FAILURE() << "no error";
        } catch (const ArgumentException& error) {
            EXPECT_EQ(std::string(error.what()), "EngineClassesExtension: Game Object " + first.name() +
                                                     " or Game Object " + second.name() +
                                                     " and their children have no Colliders attached.");
        }
    }
    // The error comes before any move, so a caller that catches it finds the objects where they
    // were.
    EXPECT_EQ(mover.sceneObject().transform().position(), glm::vec3(0.0f)) << "nothing moved";
}

// The leading face of the solid bounds goes back to the grid face at or behind it (faces at k + 0.5).
TEST_F(EngineClassesAlignmentTest, AligningToTheGridBehindMovesBackToTheNearestCellFace) {
    struct Case {
        float centreX;
        float centreZ;
        glm::vec3 direction;
        glm::vec3 moved;
    };
    // The block is 1 wide, so its leading face is half a unit ahead of its centre. At 7.05 going
    // +X the face is at 7.55 and returns to 7.5, a move of -0.05. At 6.2 going -X it is at 5.7,
    // and behind means towards +X, so it goes to 6.5, a move of 0.8. Diagonal and vertical
    // directions move nothing.
    const std::vector<Case> cases = {
        {7.05f, 0, {1, 0, 0}, {-0.05f, 0, 0}},      // stopped against a cannon 0.9 wide
        {7.0f, 0, {1, 0, 0}, {0, 0, 0}},            // flush against a block already
        {6.99998f, 0, {1, 0, 0}, {0.00002f, 0, 0}}, // a rounding error short of a face: onto it, not a cell back
        {6.2f, 0, {-1, 0, 0}, {0.8f, 0, 0}},        // against a door's far side, back by most of a cell
        {0, 2.3f, {0, 0, 1}, {0, 0, -0.3f}},
        {0, -2.3f, {0, 0, -1}, {0, 0, 0.3f}},
        {7.05f, 0, {0.7f, 0, 0.7f}, {0, 0, 0}},
        {7.05f, 0, {0, 1, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.centreX << ", " << c.centreZ << " along " << c.direction.x << ", "
                                        << c.direction.y << ", " << c.direction.z);
        Collider& mover = block({c.centreX, 0.5f, c.centreZ}, glm::vec3(1.0f), "mover");
        const glm::vec3 before = mover.sceneObject().transform().position();
        EngineClassesExtension::alignToGridBehind(mover.sceneObject(), c.direction);
        const glm::vec3 moved = mover.sceneObject().transform().position() - before;
        // The tolerance is below the 0.00002 of the rounding case, so that case cannot pass by
        // standing still.
        EXPECT_NEAR(moved.x, c.moved.x, 5e-6f);
        EXPECT_NEAR(moved.z, c.moved.z, 5e-6f);
        EXPECT_EQ(moved.y, 0.0f);
        // The cases use nearly the same spots, so each block is removed before the next one is
        // placed.
        engine.destroy(mover.sceneObject());
    }
}

TEST_F(EngineClassesAlignmentTest, SlideConstraintsFreeOnlyTheDirectionsAxisAndY) {
    using C = RigidBodyConstraints;
    struct Case {
        glm::vec3 direction;
        bool rotateable;
        C expected;
    };
    // The horizontal axis across the direction is frozen and Y stays free, so the body can still
    // fall. With no direction both X and Z are frozen. A rotateable body only loses FreezeRotation
    // from the set.
    const std::vector<Case> cases = {
        {{1, 0, 0}, false, C::FreezeRotation | C::FreezePositionZ},
        {{-1, 0, 0}, false, C::FreezeRotation | C::FreezePositionZ},
        {{0, 0, 1}, false, C::FreezeRotation | C::FreezePositionX},
        {{0, 0, -1}, false, C::FreezeRotation | C::FreezePositionX},
        {{1, 0, 0}, true, C::FreezePositionZ},
        {{0, 0, -1}, true, C::FreezePositionX},
        {{0, 0, 0}, false, C::FreezeRotation | C::FreezePositionX | C::FreezePositionZ},
        {{0, 0, 0}, true, C::FreezePositionX | C::FreezePositionZ},
    };
    // The name needs this-> because the new variable already hides the fixture's method within its
    // own initialiser.
    RigidBody& body = this->body({0, 0, 0});
    for (const Case& c : cases) {
        body.setConstraints(C::FreezePositionY); // replaced, never kept
        EngineClassesExtension::setConstraintsForXZDirection(body, c.direction, c.rotateable);
        EXPECT_EQ(body.constraints(), c.expected)
            << c.direction.x << ", " << c.direction.z << (c.rotateable ? " rotateable" : "");
    }
}

TEST_F(EngineClassesAlignmentTest, AFrozenSlideStaysOnItsAxis) {
    floor(-5, 5, -5, 5);
    RigidBody& box = body({0.5f, 0.5f, 0.5f});
    EngineClassesExtension::setConstraintsForXZDirection(box, {1, 0, 0}, false);
    // The push is equally strong on both axes, so the difference in the result comes from the
    // constraints alone.
    box.setVelocity({2, 0, 2});
    step(10);
    EXPECT_GT(box.position().x, 0.6f);
    EXPECT_FLOAT_EQ(box.position().z, 0.5f) << "the Z part of the push is dropped";
}

TEST(EngineClassesAlignment, QuantisingToOneHorizontalAxis) {
    struct Case {
        glm::vec3 v;
        glm::vec3 expected;
    };
    // Y is ignored even when it is the largest, and the longer of X and Z wins with its sign kept.
    // On a tie a positive x gives +X, while a negative x gives the Z axis: (-1, 0, 1) becomes (0,
    // 0, 1). Without any horizontal part the result is +X, so these inputs never produce a zero
    // vector.
    const std::vector<Case> cases = {
        {{1, 5, 0.5f}, {1, 0, 0}}, {{-1, 0, 1.5f}, {0, 0, 1}}, {{-1, 0, -1.5f}, {0, 0, -1}}, {{-2, 0, 1}, {-1, 0, 0}},
        {{0, 3, 0}, {1, 0, 0}},    {{1, 0, 1}, {1, 0, 0}},     {{1, 0, -1}, {1, 0, 0}},      {{-1, 0, 1}, {0, 0, 1}},
        {{-1, 0, -1}, {0, 0, -1}}, {{0, 0, 1}, {0, 0, 1}},     {{0, 0, -2}, {0, 0, -1}},     {{-3, 0, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EngineClassesExtension::toOneComponentXZVector(c.v), c.expected)
            << c.v.x << ", " << c.v.y << ", " << c.v.z;
    }
}

} // namespace
