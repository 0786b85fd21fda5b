/*
 * Pins down the conventions of Transform with worked values: positive yaw turns +Z towards +X,
 * Euler angles are degrees applied as roll, pitch, yaw, and a child's world placement follows from
 * its parent's scale, rotation and position. Vectors are compared within a small tolerance,
 * rotations through the dot product of their quaternions.
 */
#include "support/EngineTest.h"

#include <glm/gtc/epsilon.hpp>

using namespace Platform;

namespace {

class TransformTest : public TestSupport::EngineTest {};

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, tolerance)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
        << ", " << expected.z << ")";
}

TEST_F(TransformTest, PositiveYawTurnsForwardTowardsRight) {
    Transform& t = object().transform();
    t.setEulerAngles({0, 90, 0});
    expectNear(t.forward(), {1, 0, 0});
    t.setEulerAngles({0, -90, 0});
    expectNear(t.rotation() * glm::vec3(0, 0, -1), {1, 0, 0}); // facing -Z, yaw -90 faces +X
}

TEST_F(TransformTest, EulerAnglesRoundTripInZXYOrder) {
    const glm::vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 90}, {350, 180, 5}};
    for (const glm::vec3& angles : cases) {
        const glm::quat q = Transform::fromEuler(angles);
        const glm::quat back = Transform::fromEuler(Transform::toEuler(q));
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped. The angles are not compared, since one rotation can be written with different
        // ones, such as 350 and -10 degrees.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << angles.x << " " << angles.y << " " << angles.z;
    }
    // roll first, then pitch, then yaw
    const glm::quat manual = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0)) *
                             glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0)) *
                             glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
    EXPECT_NEAR(std::abs(glm::dot(manual, Transform::fromEuler({10, 20, 30}))), 1.0f, 1e-6f);
}

TEST_F(TransformTest, PointsConvertBetweenLocalAndWorldWithScale) {
    SceneObject& parent = object("parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    SceneObject& child = parent.createChild("child");
    child.transform().setLocalPosition({0, 0, 1});

    // Scale, then rotation, then offset: (0, 0, 1) becomes (0, 0, 2), the yaw of 90 turns it to
    // (2, 0, 0), and the parent's position makes it (12, 0, 0).
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(parent.transform().transformPoint({0, 1, 1}), {12, 2, 0});
    expectNear(parent.transform().inverseTransformPoint({12, 2, 0}), {0, 1, 1});
    expectNear(child.transform().lossyScale(), {2, 2, 2});

    const std::uint64_t before = child.transform().version();
    parent.transform().translate({0, 1, 0});
    EXPECT_GT(child.transform().version(), before) << "a parent's move changes the child's world placement";
    expectNear(child.transform().position(), {12, 1, 0});

    // This sets a world position, so the parent's offset, rotation and scale have to be undone to
    // get the local one.
    child.transform().setPosition({0, 0, 0});
    expectNear(child.transform().position(), {0, 0, 0});
}

} // namespace
