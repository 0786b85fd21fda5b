/*
 * Checks how bodies move, land and slide: over floor seams, into walls, with frozen axes and under
 * forces. Every test builds its scene from the helpers of PhysicsTest, sets a velocity, force or
 * target, and advances in fixed steps of 0.02 s. Many comparisons are exact on purpose, so that a
 * tiny bump or drift at a seam fails the test; a tolerance is used where the position comes from
 * adding up many steps or from contact with a wall.
 */
#include "PhysicsTest.h"

#include <cmath>
#include <ostream>
#include <string>

using namespace Platform;

namespace {

class SlidingTest : public PhysicsTesting::PhysicsTest {};

// One direction of travel. The same run is repeated for both signs of X and Z, so that a solver
// treating one axis or side differently shows up.
struct Slide {
    const char* name;
    int axis;   // 0 = X, 2 = Z
    float sign; // direction along it
};
void PrintTo(const Slide& c, std::ostream* out) {
    *out << c.name;
}

class SlideAlongFloor : public SlidingTest, public ::testing::WithParamInterface<Slide> {
protected:
    // A point given along the run and across it, at height y.
    glm::vec3 at(float along, float across, float y) const {
        // For MinusX, at(51.5, 0.75, 0.5) gives (-51.5, 0.5, 0.75); one description of the track
        // thus serves all four directions.
        const Slide& run = GetParam();
        return run.axis == 0 ? glm::vec3(run.sign * along, y, across) : glm::vec3(across, y, run.sign * along);
    }
};

// The box straddles a seam across the run too (its side spans 0.25 to 1.25), so both kinds of seam
// are crossed hundreds of times.
TEST_P(SlideAlongFloor, FiftyUnitsAtEightPerSecondKeepHeightAndSpeedAndStopFlushAtTheWall) {
    const Slide& run = GetParam();
    // The floor reaches from -3 to 56 along the run, past the wall on one end and behind the box
    // on the other, so the box never meets an outer edge.
    for (int along = -3; along < 56; ++along) {
        for (int across = -1; across < 3; ++across) {
            block(at(along + 0.5f, across + 0.5f, -0.5f), glm::vec3(1.0f), "floor");
        }
    }
    // The wall's near face is 51 along the run and the box's leading face starts at 1, which
    // leaves exactly 50 units.
    Collider& wall = block(at(51.5f, 0.75f, 0.5f), glm::vec3(1.0f), "wall");
    RigidBody& box = body(at(0.5f, 0.75f, 0.5f));
    glm::vec3 velocity(0.0f);
    velocity[run.axis] = 8.0f * run.sign;
    box.setVelocity(velocity);

    // Negated for runs towards the negative side, so a larger number means further along in all
    // four cases and one comparison with wallFace is enough.
    const auto leadingFace = [&] {
        const Bounds bounds = colliderOf(box).bounds();
        return run.sign > 0 ? bounds.max()[run.axis] : -bounds.min()[run.axis];
    };
    const float wallFace = run.sign > 0 ? wall.bounds().min()[run.axis] : -wall.bounds().max()[run.axis];
    int steps = 0;
    // Losing the speed along the run marks the arrival. The limit of 400 ends a run that never
    // stops, and the step count below then fails.
    while (box.velocity()[run.axis] != 0 && steps < 400) {
        step();
        ++steps;
        ASSERT_EQ(box.position().y, 0.5f) << "step " << steps;
        ASSERT_LE(leadingFace(), wallFace + 1e-5f) << "step " << steps;
        // In the step that reaches the wall the speed is already 0, so the full speed is required
        // only before that.
        if (box.velocity()[run.axis] != 0) {
            ASSERT_EQ(box.velocity()[run.axis], 8.0f * run.sign) << "step " << steps;
            ASSERT_EQ(box.velocity().y, 0.0f) << "gravity is stopped by the floor at every step";
        }
    }
    // 50 units at 0.16 per step: the 313th step reaches the wall.
    EXPECT_EQ(steps, 313);
    EXPECT_NEAR(leadingFace(), wallFace, 1e-5f);
    EXPECT_EQ(box.velocity(), glm::vec3(0.0f));

    // At rest against the wall nothing creeps.
    const glm::vec3 resting = box.position();
    // Gravity keeps acting during these steps, so a contact that gave way even slightly would
    // change the position.
    step(50);
    EXPECT_EQ(box.position(), resting);
}

INSTANTIATE_TEST_SUITE_P(EachDirection, SlideAlongFloor,
                         ::testing::Values(Slide{"PlusX", 0, 1.0f}, Slide{"MinusX", 0, -1.0f}, Slide{"PlusZ", 2, 1.0f},
                                           Slide{"MinusZ", 2, -1.0f}),
                         [](const ::testing::TestParamInfo<Slide>& info) { return std::string(info.param.name); });

// The start height is no multiple of a step's fall, and half of 0.9 has no exact float value; the
// underside must still end at exactly 0, with x and z untouched.
TEST_F(SlidingTest, FallingBodyLandsExactlyOnTheFloorAndLosesItsVerticalSpeed) {
    floor(-2, 3, -2, 3);
    RigidBody& box = body({0.3f, 3.7f, 0.2f}, glm::vec3(0.9f));
    step(100);
    EXPECT_EQ(colliderOf(box).bounds().min().y, 0.0f);
    EXPECT_EQ(box.velocity(), glm::vec3(0.0f));
    EXPECT_EQ(box.position().x, 0.3f);
    EXPECT_EQ(box.position().z, 0.2f);
}

// The box's face is 5 units from the wall at x = 6 and gets there after about 50 of the 100 steps.
// The rest is spent pressed against it, where x speed is lost but z must go on for the full 2 s:
// 0.5 + 2 * 2 = 4.5.
TEST_F(SlidingTest, DiagonalSlideIntoAWallKeepsTheMotionAlongIt) {
    floor(-2, 12, -2, 12);
    Collider& wall = block({6.5f, 0.5f, 5.0f}, {1.0f, 1.0f, 20.0f}, "wall");
    RigidBody& box = body({0.5f, 0.5f, 0.5f});
    box.setVelocity({5.0f, 0.0f, 2.0f});
    step(100);
    EXPECT_NEAR(colliderOf(box).bounds().max().x, wall.bounds().min().x, 1e-5f);
    EXPECT_EQ(box.velocity().x, 0.0f);
    EXPECT_EQ(box.velocity().z, 2.0f);
    EXPECT_NEAR(box.position().z, 0.5f + 2.0f * 2.0f, 1e-4f);
}

// Constraints override velocity, gravity and movePosition alike on the frozen axes. On the free
// axis the requested move and the velocity add up: to x = 2, plus 1 * 0.2 s.
TEST_F(SlidingTest, FrozenAxesKeepTheirCoordinateAndHaveNoVelocity) {
    RigidBody& box = body({0.0f, 5.0f, 0.0f});
    box.setConstraints(RigidBodyConstraints::FreezePositionY | RigidBodyConstraints::FreezePositionZ);
    box.setVelocity({1.0f, 3.0f, 2.0f});
    box.movePosition({2.0f, 9.0f, 9.0f});
    step(10);
    EXPECT_EQ(box.position().y, 5.0f);
    EXPECT_EQ(box.position().z, 0.0f);
    EXPECT_EQ(box.velocity().y, 0.0f) << "gravity does not pile up on a frozen axis";
    EXPECT_EQ(box.velocity().z, 0.0f);
    EXPECT_NEAR(box.position().x, 2.0f + 1.0f * 0.2f, 1e-5f);

    // The set is replaced as a whole: freeing Y lets gravity act again.
    box.setConstraints(RigidBodyConstraints::FreezePositionZ);
    step();
    EXPECT_LT(box.position().y, 5.0f);
}

TEST_F(SlidingTest, ForcesTurnIntoVelocityOverOneStepAndAreThenCleared) {
    RigidBody& box = body({0.0f, 0.0f, 0.0f});
    box.setUseGravity(false);
    box.setMass(2.0f);
    box.addForce({10.0f, 0.0f, 0.0f});
    box.addForce({10.0f, 0.0f, 0.0f});
    step();
    // Both forces add up to 20, divided by mass 2 gives 10, times 0.02 s gives 0.2. The next step
    // adds nothing, because the sum was cleared.
    EXPECT_FLOAT_EQ(box.velocity().x, 20.0f / 2.0f * 0.02f);
    EXPECT_EQ(box.pendingForce(), glm::vec3(0.0f));
    step();
    EXPECT_FLOAT_EQ(box.velocity().x, 0.2f);

    world.setGravity({0.0f, 0.0f, -1.0f});
    box.setUseGravity(true);
    step();
    // Gravity is an acceleration, so the mass of 2 does not divide it: -1 * 0.02.
    EXPECT_FLOAT_EQ(box.velocity().z, -0.02f);
}

} // namespace
