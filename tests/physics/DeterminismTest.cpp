/*
 * Runs the same busy scene twice and demands identical results down to the last bit. runScenario
 * builds a walled floor, a moving platform and a group of differing bodies in a fresh engine,
 * steps them with scripted pushes, and returns the final state as raw integers. Between the runs
 * the test disturbs the heap, so a result that depended on addresses would show up as a
 * difference.
 */
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "support/Boxes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

using namespace Platform;

namespace {

// A small level in motion: bodies falling, sliding into walls and each other, riding and being
// pushed by a platform, with forces; every position and velocity after the run, as bits.
std::vector<std::uint32_t> runScenario(int steps) {
    Engine engine;
    engine.addSystem<PhysicsWorld>();
    for (int x = -8; x < 8; ++x) {
        for (int z = -8; z < 8; ++z) {
            TestSupport::box(engine, "floor", {x + 0.5f, -0.5f, z + 0.5f});
        }
    }
    for (int i = -8; i < 8; ++i) {
        TestSupport::box(engine, "wall", {i + 0.5f, 0.5f, 8.5f});
        TestSupport::box(engine, "wall", {8.5f, 0.5f, i + 0.5f});
        TestSupport::box(engine, "wall", {-8.5f, 0.5f, i + 0.5f});
        TestSupport::box(engine, "wall", {i + 0.5f, 0.5f, -8.5f});
    }
    RigidBody& platform = TestSupport::bodyBox(engine, "platform", {0.0f, 0.25f, 0.0f}, {.size = {3.0f, 0.5f, 3.0f}},
                                               {.kinematic = true});
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 14; ++i) {
        // Sizes, heights and velocities repeat with periods 4, 3 and 5, so the bodies differ in
        // how they meet the floor, the walls and each other.
        const float size = 0.6f + 0.1f * static_cast<float>(i % 4);
        const glm::vec3 at(-6.3f + 0.9f * static_cast<float>(i), 1.0f + 0.7f * static_cast<float>(i % 3),
                           -5.1f + 0.77f * static_cast<float>(i));
        RigidBody& body = TestSupport::bodyBox(engine, "body" + std::to_string(i), at, {.size = glm::vec3(size)});
        body.setVelocity({3.0f - 0.45f * static_cast<float>(i), 0.0f, 1.3f * static_cast<float>(i % 5) - 2.5f});
        body.setMass(1.0f + 0.25f * static_cast<float>(i));
        bodies.push_back(&body);
    }
    for (int step = 0; step < steps; ++step) {
        // The platform goes one way for 100 steps and back for the next 100, each leg asking for 3
        // units in x, 1 in y and 2 in z.
        const float phase = static_cast<float>(step % 200) < 100 ? 1.0f : -1.0f;
        platform.movePosition(platform.position() + glm::vec3(0.03f * phase, 0.01f * phase, 0.02f * phase));
        if (step % 50 == 0) {
            for (std::size_t i = 0; i < bodies.size(); ++i) {
                // Runs from -3 to 3 and differs between neighbouring bodies. At step 100, body 6
                // gets (2 + 6) % 7 - 3 = -2, which is a force of (-80, 0, 60).
                const float turn = static_cast<float>((step / 50 + static_cast<int>(i)) % 7) - 3.0f;
                bodies[i]->addForce({40.0f * turn, 0.0f, -30.0f * turn});
            }
        }
        engine.runFrame(0.02f);
    }
    std::vector<std::uint32_t> bits;
    for (RigidBody* body : bodies) {
        for (const glm::vec3& v : {body->position(), body->velocity()}) {
            for (int axis = 0; axis < 3; ++axis) {
                // Comparing bits is stricter than comparing floats: 0.0 and -0.0 count as
                // different, and a NaN equals itself if its bits match.
                bits.push_back(std::bit_cast<std::uint32_t>(v[axis]));
            }
        }
    }
    return bits;
}

TEST(DeterminismTest, SameScenarioTwiceGivesBitIdenticalStateAfterAThousandSteps) {
    const std::vector<std::uint32_t> first = runScenario(1000);
    // Something in between, so the second run gets other addresses and object slots.
    {
        Engine other;
        for (int i = 0; i < 37; ++i) {
            other.createObject("noise").addComponent<Collider>();
        }
    }
    const std::vector<std::uint32_t> second = runScenario(1000);
    EXPECT_EQ(first, second);
    // And it did move: the run is not trivially the same.
    EXPECT_NE(first, runScenario(10));
}

} // namespace
