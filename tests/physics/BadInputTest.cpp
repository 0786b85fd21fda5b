/*
 * Feeds the physics classes sizes, positions, velocities, forces, masses and queries that are
 * non-finite, negative, zero or huge, and checks that refused input leaves the earlier state in
 * place. Sizes, masses and layer numbers are refused with an ArgumentException, while body inputs
 * and character moves are logged with the object's name and dropped. Queries with bad input report
 * no hit. Tests build objects with the fixture's helpers, make the bad call, often advance the
 * world with step(), and then compare values and log lines.
 */
#include "PhysicsTest.h"
#include "platform/physics/CharacterController.h"
#include "support/LogCapture.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

using namespace Platform;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

class BadInputTest : public PhysicsTesting::PhysicsTest {
protected:
    TestSupport::LogCapture log;
};

struct SizeCase {
    const char* name;
    glm::vec3 size;
    bool accepted;
};
// GoogleTest calls this to show a parameter, so a failing case prints its name and not the bytes
// of the struct.
void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.name;
}

class Sizes : public BadInputTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(Sizes, AreAcceptedOrRefusedNamingTheObject) {
    const SizeCase& c = GetParam();
    Collider& collider = block({0.0f, 0.0f, 0.0f}, glm::vec3(2.0f), "crate");
    if (c.accepted) {
        collider.setSize(c.size);
        EXPECT_EQ(collider.size(), c.size);
        return;
    }
    try {
        collider.setSize(c.size);
        // Reached only when the call didn't throw. Without it a silent refusal would pass, since
        // the check at the end looks only at the size.
        ADD_FAILURE() << "accepted";
    } catch (const ArgumentException& error) {
        EXPECT_NE(std::string(error.what()).find("crate: collider size"), std::string::npos) << error.what();
    }
    EXPECT_EQ(collider.size(), glm::vec3(2.0f));
}

// One zero side makes a flat plate and is allowed; two or three are refused. The names become part
// of the test names, so they have to be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Table, Sizes,
                         ::testing::Values(SizeCase{"Positive", {1.0f, 2.0f, 3.0f}, true},
                                           SizeCase{"FlatPlate", {250.0f, 0.0f, 250.0f}, true},
                                           SizeCase{"TwoZeroSides", {1.0f, 0.0f, 0.0f}, false},
                                           SizeCase{"AllZero", {0.0f, 0.0f, 0.0f}, false},
                                           SizeCase{"Negative", {1.0f, -1.0f, 1.0f}, false},
                                           SizeCase{"NotANumber", {1.0f, NaN, 1.0f}, false},
                                           SizeCase{"Infinite", {Inf, 1.0f, 1.0f}, false}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST_F(BadInputTest, ABadSizeSetByGameCodeIsLoggedWithTheObjectsName) {
    struct Shrinker : Component {
        // The call throws inside a callback that runs during step(). Nothing in the test catches
        // it, so it has to end as a log line on the way.
        void onStart() override { sceneObject().getComponent<Collider>()->setSize({-1.0f, 1.0f, 1.0f}); }
    };
    Collider& collider = block({0.0f, 0.0f, 0.0f}, glm::vec3(1.0f), "crate");
    collider.sceneObject().addComponent<Shrinker>();
    step();
    EXPECT_TRUE(log.any("crate: collider size (-1, 1, 1) refused"));
    EXPECT_EQ(collider.size(), glm::vec3(1.0f));
}

TEST_F(BadInputTest, NonFiniteBodyInputIsRefusedAndChangesNothing) {
    RigidBody& box = body({1.0f, 2.0f, 3.0f}, glm::vec3(1.0f), "crate");
    box.setVelocity({0.0f, 0.0f, 0.0f});
    // Without gravity nothing else moves the box, so its position can be compared exactly after
    // the step.
    box.setUseGravity(false);
    box.setPosition({NaN, 0.0f, 0.0f});
    box.setVelocity({0.0f, Inf, 0.0f});
    box.addForce({0.0f, 0.0f, NaN});
    box.movePosition({Inf, 0.0f, 0.0f});
    colliderOf(box).setCenter({NaN, 0.0f, 0.0f});
    for (const char* what : {"position", "velocity", "force", "move", "collider centre"}) {
        EXPECT_TRUE(log.any(std::string("crate: ignored a ") + what)) << what;
    }
    step();
    EXPECT_EQ(box.position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(box.velocity(), glm::vec3(0.0f));
    EXPECT_FALSE(box.moveRequest().has_value());

    // Forces too large for a float leave the velocity as it was.
    box.addForce({3e38f, 0.0f, 0.0f});
    box.addForce({3e38f, 0.0f, 0.0f});
    step();
    EXPECT_TRUE(log.any("crate: ignored forces"));
    EXPECT_EQ(box.velocity(), glm::vec3(0.0f));
}

TEST_F(BadInputTest, ABodyPlacedAtNotANumberDropsOutWithoutTouchingTheOthers) {
    floor(-3, 3, -3, 3);
    RigidBody& bad = body({0.5f, 0.5f, 0.5f}, glm::vec3(1.0f), "broken");
    RigidBody& good = body({1.5f, 0.5f, 0.5f}, glm::vec3(1.0f), "sound");
    good.setVelocity({0.0f, 0.0f, 1.0f});
    step();
    // Writing to the transform goes past the body's own setter, which refuses NaN, so the step has
    // to find it.
    bad.transform().setPosition({NaN, 0.5f, 0.5f}); // behind the body's back
    step(20);
    EXPECT_TRUE(log.any("broken: the physics ignores this body"));
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("broken: the physics ignores this body") != std::string::npos;
                            }),
              1)
        << "said once, not every step";
    EXPECT_EQ(good.position().y, 0.5f);
    // One step before the bad write and 20 after it, at speed 1 and 0.02 seconds a step: 0.5 + 21
    // * 0.02 = 0.92.
    EXPECT_NEAR(good.position().z, 0.5f + 21 * 0.02f, 1e-4f);
    // Aimed at the place where the broken body stood. The floor is hit, so an ignored body is left
    // out of queries as well.
    const RaycastHit hit = world.raycast({0.5f, 3.0f, 0.5f}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->sceneObject().name(), "floor");
    EXPECT_TRUE(std::isfinite(hit.distance));

    // Given a finite place again, it takes part again.
    bad.setPosition({-1.5f, 2.5f, 0.5f});
    // The fall from 2.5 to 0.5 takes about 0.64 seconds at 9.81, so 60 steps, or 1.2 seconds,
    // leave time to land.
    step(60);
    EXPECT_EQ(bad.position().y, 0.5f);
}

TEST_F(BadInputTest, NonFiniteGravityAndQueriesAreRefused) {
    block({0.0f, 0.0f, 0.0f});
    world.setGravity({0.0f, NaN, 0.0f});
    EXPECT_EQ(world.gravity(), glm::vec3(0.0f, -9.81f, 0.0f));
    EXPECT_FALSE(world.raycast({NaN, 5.0f, 0.0f}, {0, -1, 0}));
    EXPECT_FALSE(world.raycast({0.0f, 5.0f, 0.0f}, {0, NaN, 0}));
    EXPECT_FALSE(world.boxCast({0.0f, 5.0f, 0.0f}, {-1.0f, 1.0f, 1.0f}, {0, -1, 0}));
    // The same ray with finite numbers hits, which shows that the refusals above aren't plain
    // misses.
    EXPECT_TRUE(world.raycast({0.0f, 5.0f, 0.0f}, {0, -1, 0}));
}

TEST_F(BadInputTest, FarAwayBoxesStayHarmless) {
    floor(-2, 2, -2, 2);
    block({1e30f, 0.0f, 0.0f}, glm::vec3(1.0f), "beyond the grid");
    block({1e6f, 0.0f, 0.0f}, glm::vec3(1.0f), "far");
    RigidBody& fast = body({0.5f, 5.0f, 0.5f}, glm::vec3(1.0f), "fast");
    // At 0.02 seconds a step this is 2e34 per step, which a float still holds after three steps.
    fast.setVelocity({1e36f, 0.0f, 0.0f});
    RigidBody& calm = body({-1.5f, 0.5f, -1.5f}, glm::vec3(1.0f), "calm");
    step(3);
    EXPECT_EQ(calm.position(), glm::vec3(-1.5f, 0.5f, -1.5f));
    EXPECT_TRUE(std::isfinite(fast.position().x));
    EXPECT_TRUE(world.raycast({-1.5f, 5.0f, -1.5f}, {0, -1, 0}));
    // Long queries across the emptiness to the far box still end, with an answer.
    const RaycastHit ray = world.raycast({-10.0f, 0.25f, 0.0f}, {1, 0, 0}, PhysicsWorld::Unlimited, Layers::AllLayers);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray.collider->sceneObject().name(), "far");
    const RaycastHit swept = world.boxCast({-10.0f, 0.25f, 0.0f}, glm::vec3(0.25f), {1, 0, 0});
    ASSERT_TRUE(swept);
    EXPECT_EQ(swept.collider->sceneObject().name(), "far");
}

TEST_F(BadInputTest, MassLayersAndCharacterMovesAtTheDoor) {
    RigidBody& box = body({0.0f, 0.0f, 0.0f}, glm::vec3(1.0f), "crate");
    box.setMass(2.0f);
    for (const float mass : {0.0f, -1.0f, NaN, Inf}) {
        EXPECT_THROW(box.setMass(mass), ArgumentException) << mass;
    }
    EXPECT_EQ(box.mass(), 2.0f);
    // Layers run from 0 to 31, so 32 and -1 lie just outside the two ends.
    EXPECT_THROW(world.setLayersCollide(32, 0, false), ArgumentException);
    EXPECT_THROW(world.setLayersCollide(0, -1, false), ArgumentException);
    EXPECT_TRUE(world.layersCollide(0, 31));

    SceneObject& walker = object("walker");
    walker.transform().setPosition({5.0f, 0.5f, 0.0f});
    CharacterController& character = walker.addComponent<CharacterController>();
    // Unlike a bad mass, a bad move doesn't throw: it gives None, is logged and leaves the
    // transform alone.
    EXPECT_EQ(character.move({NaN, 0.0f, 0.0f}), CollisionFlags::None);
    EXPECT_TRUE(log.any("walker: ignored a character move"));
    EXPECT_EQ(walker.transform().position(), glm::vec3(5.0f, 0.5f, 0.0f));
}

} // namespace
