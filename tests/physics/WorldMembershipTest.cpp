/*
 * Checks which colliders and bodies the physics world knows about and where it believes they are,
 * as objects are moved, resized, given a body, reparented or disabled. Each test changes the scene
 * between steps and lets a falling or resting box show whether the world followed.
 */
#include "PhysicsTest.h"

using namespace Platform;

namespace {

class WorldMembershipTest : public PhysicsTesting::PhysicsTest {};

// Uses a bare Engine because the fixture would add its world before the scene. The separate suite
// name is needed since GoogleTest does not allow TEST and TEST_F in one suite.
TEST(WorldMembershipLateTest, AWorldAddedAfterTheSceneTakesWhatIsAlreadyThere) {
    Engine engine;
    TestSupport::box(engine, "ground", {0.0f, -0.5f, 0.0f}, {.size = {10.0f, 1.0f, 10.0f}});
    RigidBody& rigid = TestSupport::bodyBox(engine, "crate", {0.0f, 3.0f, 0.0f});

    PhysicsWorld& world = engine.addSystem<PhysicsWorld>();
    EXPECT_EQ(world.colliderCount(), 2u);
    EXPECT_EQ(world.bodyCount(), 1u);
    engine.runFrames(60, 0.02f);
    EXPECT_EQ(rigid.position().y, 0.5f);
}

TEST_F(WorldMembershipTest, AStaticBlockMovedByItsTransformBlocksWhereItIsNow) {
    Collider& shelf = block({0.0f, 0.0f, 0.0f}, {2.0f, 0.5f, 2.0f}, "shelf");
    RigidBody& crate = body({5.0f, 3.0f, 0.0f});
    // This step lets the world see the shelf in its first place, so the move afterwards tests an
    // update and not a first insertion.
    step();
    shelf.transform().setPosition({5.0f, 1.0f, 0.0f});
    step(60);
    // The shelf's centre is at y = 1 and it is 0.5 thick, so its top is at 1.25.
    EXPECT_EQ(colliderOf(crate).bounds().min().y, 1.25f);

    // A change of size is a move too: the crate dropped beside the old shelf lands on the wider one.
    shelf.setSize({6.0f, 0.5f, 2.0f});
    // At x = 7 the crate spans 6.5 to 7.5, outside the old shelf (4 to 6) but over the new one (2
    // to 8).
    crate.setPosition({7.0f, 3.0f, 0.0f});
    step(60);
    EXPECT_EQ(colliderOf(crate).bounds().min().y, 1.25f);
}

TEST_F(WorldMembershipTest, CollidersFollowTheNearestEnabledBodyUpTheHierarchy) {
    block({0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}, "ground");
    SceneObject& cart = object("cart");
    cart.transform().setPosition({0.0f, 4.0f, 0.0f});
    SceneObject& wheel = cart.createChild("wheel");
    wheel.addComponent<Collider>();
    SceneObject& loose = object("loose");
    loose.transform().setPosition({3.0f, 4.0f, 0.0f});
    loose.addComponent<Collider>();

    step(10);
    EXPECT_EQ(cart.transform().position().y, 4.0f) << "no body yet: static";

    RigidBody& rigid = cart.addComponent<RigidBody>();
    step(60);
    EXPECT_EQ(wheel.getComponent<Collider>()->bounds().min().y, 0.0f) << "the body took the child's collider";

    // Reparenting keeps the world position, so loose is still at y = 4 when the body starts to
    // rise.
    loose.setParent(&cart);
    const float before = cart.transform().position().y;
    rigid.movePosition(rigid.position() + glm::vec3(0.0f, 2.0f, 0.0f));
    step();
    const float rise = cart.transform().position().y - before;
    // Slightly less than the 2 units asked for is accepted, as gravity pulls during the same step.
    EXPECT_GT(rise, 1.9f);
    EXPECT_FLOAT_EQ(loose.transform().position().y, 4.0f + rise) << "a collider moved under the body goes with it";

    rigid.setEnabled(false);
    const float held = cart.transform().position().y;
    step(30);
    EXPECT_EQ(cart.transform().position().y, held) << "a disabled body leaves static colliders behind";
    EXPECT_EQ(world.bodyCount(), 0u);
}

} // namespace
