/*
 * Checks a detector that casts three parallel rays from the leading face of a box and reports
 * whether an obstacle lies within a given distance. Posts and blocks are placed around one fixed
 * detection box, and each query names a direction, a distance and, if wanted, a layer mask.
 * Because only three thin rays are cast, the tests also pin down what they miss: things between or
 * above them. Directions other than the four horizontal unit axes find nothing.
 */
#include "physics/PhysicsTest.h"

#include "player/PhysicalObjectDetector.h"

using namespace Platform;
using Tessaro::PhysicalObjectDetector;

namespace {

// A detection box 2 wide, 1 high and 2 deep from (0, 0, 0) to (2, 1, 2); its rays run at y = 0.1.
class PhysicalObjectDetectorTest : public PhysicsTesting::PhysicsTest {
protected:
    // Built while the fixture is constructed, after its base class, so a test body finds the
    // detector ready.
    PhysicalObjectDetector& detector = make();

    PhysicalObjectDetector& make() {
        Collider& box = block({1, 0.5f, 1}, {2, 1, 2}, "detector");
        auto& made = box.sceneObject().addComponent<PhysicalObjectDetector>();
        made.detectionBounds = box;
        return made;
    }
    // A thin post 0.1 wide standing on the ground at (x, z).
    Collider& post(float x, float z) { return block({x, 0.5f, z}, {0.1f, 1, 0.1f}, "post"); }
};

TEST_F(PhysicalObjectDetectorTest, EachOfTheThreeRaysSeesAThinObstacle) {
    struct Case {
        glm::vec3 direction;
        glm::vec3 at; // x, z of the post in front of one ray
    };
    // Edges and middle of the leading face, for each direction, the post 0.5 beyond the face.
    const std::vector<Case> cases = {
        {{0, 0, 1}, {0.02f, 0, 2.5f}},   {{0, 0, 1}, {1, 0, 2.5f}},     {{0, 0, 1}, {1.98f, 0, 2.5f}},
        {{0, 0, -1}, {0.02f, 0, -0.5f}}, {{0, 0, -1}, {1, 0, -0.5f}},   {{1, 0, 0}, {2.5f, 0, 0.02f}},
        {{1, 0, 0}, {2.5f, 0, 1}},       {{1, 0, 0}, {2.5f, 0, 1.98f}}, {{-1, 0, 0}, {-0.5f, 0, 1.98f}},
        {{-1, 0, 0}, {-0.5f, 0, 1}},
    };
    for (const Case& c : cases) {
        Collider& obstacle = post(c.at.x, c.at.z);
        // The post is 0.1 thick, so its near side is 0.45 from the face: a distance of 1 reaches
        // it, 0.4 does not.
        EXPECT_TRUE(detector.isPhysicalObjectInDistance(c.direction, 1.0f))
            << c.direction.x << ", " << c.direction.z << " post at " << c.at.x << ", " << c.at.z;
        EXPECT_FALSE(detector.isPhysicalObjectInDistance(c.direction, 0.4f)) << "beyond the distance";
        EXPECT_FALSE(detector.isPhysicalObjectInDistance(-c.direction, 1.0f)) << "behind is not ahead";
        // Removed before the next case, with a frame to let the removal take effect; otherwise an
        // old post could answer for a new one.
        engine.destroy(obstacle.sceneObject());
        frame(0.02f);
    }
}

TEST_F(PhysicalObjectDetectorTest, ObstaclesBetweenTheRaysOrAboveThemAreMissed) {
    // It covers x = 0.45 to 0.55, while the nearest rays run close to x = 0 and at x = 1.
    post(0.5f, 2.5f);                             // between the left edge and the middle ray
    block({1, 1.5f, 2.5f}, glm::vec3(1), "high"); // above ray height
    EXPECT_FALSE(detector.isPhysicalObjectInDistance({0, 0, 1}, 1.0f));
}

TEST_F(PhysicalObjectDetectorTest, SideOffsetPullsTheOriginsInwards) {
    post(0.02f, 2.5f);
    detector.sideOffset = 0.2f;
    EXPECT_FALSE(detector.isPhysicalObjectInDistance({0, 0, 1}, 1.0f)) << "the edge ray now runs at x = 0.2";
    EXPECT_FALSE(detector.isPhysicalObjectInDistance({0, 0, 1}, 0.6f)) << "and starts 0.2 inside the face";
    // This post covers x = 0.15 to 0.25, in the way of the moved ray. Its near side at z = 2.45 is
    // 0.65 from the ray's start at 1.8, within the 0.8 asked for.
    post(0.2f, 2.5f);
    EXPECT_TRUE(detector.isPhysicalObjectInDistance({0, 0, 1}, 0.8f));
}

TEST_F(PhysicalObjectDetectorTest, LayerMaskTriggersAndOtherDirections) {
    Collider& obstacle = post(1, 2.5f);
    obstacle.sceneObject().setLayer(3);
    detector.defaultMask = ~Layers::maskOf(3);
    EXPECT_FALSE(detector.isPhysicalObjectInDistance({0, 0, 1}, 1.0f)) << "default mask";
    // A mask passed in replaces the default one; if the two were combined, no layer would be left
    // and the post would be missed.
    EXPECT_TRUE(detector.isPhysicalObjectInDistance({0, 0, 1}, 1.0f, Layers::maskOf(3))) << "given mask";
    obstacle.setTrigger(true);
    EXPECT_FALSE(detector.isPhysicalObjectInDistance({0, 0, 1}, 1.0f, Layers::AllLayers)) << "triggers ignored";
    obstacle.setTrigger(false);
    // A length other than 1, a diagonal and straight up. The long reach and the full mask leave
    // the direction as the only reason to find nothing, even for (0, 0, 2), which points at the
    // post.
    for (const glm::vec3 direction : {glm::vec3(0, 0, 2), glm::vec3(0.7f, 0, 0.7f), glm::vec3(0, 1, 0)}) {
        EXPECT_FALSE(detector.isPhysicalObjectInDistance(direction, 5.0f, Layers::AllLayers));
    }
}

} // namespace
