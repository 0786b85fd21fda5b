/*
 * Loads scenes from JSON text and checks that their physics components arrive with their settings
 * and act in the simulation. The fixture adds a PhysicsWorld before any load; each test writes a
 * scene, loads it by name and reads the error text, which is empty on success. One scene is then
 * run for 60 frames, the other must be refused.
 */
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "support/ContentFixture.h"

using namespace Platform;

namespace {

class SceneFileTest : public TestSupport::ContentTest {
protected:
    // The base SetUp has to be called explicitly, since this override replaces it.
    void SetUp() override {
        ContentTest::SetUp();
        engine.addSystem<PhysicsWorld>();
    }
};

TEST_F(SceneFileTest, BodiesCollidersAndCharacterControllersLoadAndTakePart) {
    writeScene("Yard", R"({"format": 2, "objects": [
      {"id": "ground", "position": [0, -0.5, 0], "components": [{"type": "Collider", "size": [10, 1, 10]}]},
      {"id": "crate", "position": [0, 2, 0], "components": [
        {"type": "Collider", "size": [1, 1, 1]},
        {"type": "RigidBody", "mass": 2, "velocity": [5, 0, 0], "constraints": "FreezePositionZ"}]},
      {"id": "walker", "position": [3, 0.5, 0], "components": [{"type": "CharacterController", "center": [0, 0, 0]}]},
      {"id": "plate", "position": [0, -5, 0], "components": [{"type": "Collider", "size": [250, 0, 250], "isTrigger": true}]}
    ]})");
    ASSERT_EQ(load("Yard"), "");
    auto* crate = engine.findObjectOfType<RigidBody>();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->mass(), 2.0f);
    EXPECT_TRUE(hasConstraint(crate->constraints(), RigidBodyConstraints::FreezePositionZ));
    PhysicsWorld& world = *engine.findSystem<PhysicsWorld>();
    // Ground, crate, walker and plate: the walker has no Collider entry in the file, yet its
    // CharacterController counts as one.
    EXPECT_EQ(world.colliderCount(), 4u);
    engine.runFrames(60, 0.02f);
    // The ground's top is at y = 0 (-0.5 + 0.5), so the unit crate rests with its centre at 0.5.
    EXPECT_EQ(crate->position().y, 0.5f);
    EXPECT_EQ(crate->velocity().x, 0.0f) << "stopped by the character controller standing in its way";
    // Unhindered, 5 units per second for 1.2 s would carry the crate to x = 6. It stops at 2 with
    // its leading face at 2.5, half a unit short of the walker's centre.
    EXPECT_NEAR(crate->position().x, 2.0f, 1e-5f);
    // The ray starts below the ground, so the plate is what it can meet. A trigger of zero
    // thickness must still be hit.
    EXPECT_TRUE(world.raycast({0.0f, -3.0f, 0.0f}, {0, -1, 0}, PhysicsWorld::Unlimited, Layers::AllLayers, false));
}

// A size with two zero extents is refused, whereas the plate above loads with one. The message
// must carry the file, the path to the field inside the JSON and the offending value.
TEST_F(SceneFileTest, ABadColliderSizeFailsTheLoadNamingTheField) {
    writeScene("Bad", R"({"format": 2, "objects": [
      {"id": "crate", "components": [{"type": "Collider", "size": [1, 0, 0]}]}]})");
    const std::string error = load("Bad");
    EXPECT_NE(error.find("Bad.scene.json: /objects/0/components/0/size"), std::string::npos) << error;
    EXPECT_NE(error.find("collider size (1, 0, 0) refused"), std::string::npos) << error;
}

} // namespace
