/*
 * Runs trigger and collision event modules inside a stepped physics world, so contacts reach them
 * through the engine's callbacks and not through direct calls. Each test puts a module on a static
 * box, listens to its event, adds dynamic boxes close by and then advances frames. What was raised
 * is compared with the number of steps run or with the names of the boxes.
 */
#include "support/EngineTest.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "scripting/eventmodule/physics/CollisionEventModule.h"
#include "scripting/eventmodule/physics/TriggerEventModule.h"
#include "support/Boxes.h"

using namespace Platform;
using namespace Tessaro::EventModule::Physics;

namespace {

// Event modules fed by the real physics callbacks.
class ContactModulePhysicsTest : public TestSupport::EngineTest {
protected:
    void SetUp() override { engine.addSystem<PhysicsWorld>(); }
    Collider& box(const std::string& name, glm::vec3 position, bool trigger, bool dynamic) {
        if (!dynamic) {
            return TestSupport::box(engine, name, position, {.trigger = trigger});
        }
        // Gravity is off so that the box is not pulled out of its contact while the steps run.
        RigidBody& body = TestSupport::bodyBox(engine, name, position, {.trigger = trigger}, {.gravity = false});
        return *body.sceneObject().getComponent<Collider>();
    }
};

TEST_F(ContactModulePhysicsTest, TriggerModuleWithDefaultsIgnoresVolumesAndRaisesForSolids) {
    Collider& zone = box("zone", {0, 0, 0}, true, false);
    auto& module = zone.sceneObject().addComponent<TriggerEnterEventModule>();
    std::vector<std::string> raised;
    connections += module.getEvent().addListener([&] { raised.push_back(module.getOther()->sceneObject().name()); });
    // The volume lies in the zone as well, so its absence from the result comes from the module's
    // filter.
    box("volume", {0.2f, 0, 0}, true, true);
    box("crate", {-0.2f, 0, 0}, false, true);
    frame(0.02f);
    EXPECT_EQ(raised, std::vector<std::string>{"crate"});
}

TEST_F(ContactModulePhysicsTest, ADisabledCollisionModuleIgnoresContactsUntilEnabled) {
    Collider& ground = box("ground", {0, -1, 0}, false, false);
    auto& stay = ground.sceneObject().addComponent<CollisionStayEventModule>();
    int raised = 0;
    connections += stay.getEvent().addListener([&] { ++raised; });
    // Switched off before the crate exists, so no contact is met while the module is still
    // enabled.
    stay.setEnabled(false);
    box("crate", {0, 0, 0}, false, true);
    frame(0.06f); // three steps
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(stay.getCollision(), nullptr);
    stay.setEnabled(true);
    // At 0.02 s a step this makes two steps, and a stay event comes once per step, hence two
    // raises.
    frame(0.04f);
    EXPECT_EQ(raised, 2);
    ASSERT_NE(stay.getCollision(), nullptr);
    EXPECT_EQ(stay.getOther()->sceneObject().name(), "crate");
    EXPECT_FALSE(stay.getCollision()->contacts.empty());
}

} // namespace
