/*
 * Checks what a ground detector accepts as ground below its lowest collider. The fixture stands a
 * foot box over a tagged floor block, and each test varies one condition: the gap, the tag mask,
 * the trigger flag or the layer. The detector is queried directly after the scene changes, with no
 * frame run in between.
 */
#include "physics/PhysicsTest.h"

#include "player/GroundDetector.h"

using namespace Platform;
using Tessaro::GroundDetector;
using Varnel::Engine::Tags;

namespace {

// A unit foot box (half-height 0.5) whose bottom floats `gap` above a floor block tagged `floorTag`;
// each call builds its pair a few units further along X, away from the others.
class GroundDetectorTest : public PhysicsTesting::PhysicsTest {
protected:
    GroundDetector& standing(float gap, const std::string& floorTag = "Ground") {
        // The pairs stand at x = 0, 3, 6 and so on, so a foot one unit wide cannot find the floor
        // of an earlier case.
        const float x = 3.0f * static_cast<float>(built_++);
        block({x, -0.5f, 0}).sceneObject().setTag(floorTag);
        Collider& foot = block({x, 0.5f + gap, 0}, glm::vec3(1.0f), "player");
        auto& detector = foot.sceneObject().addComponent<GroundDetector>();
        detector.lowestCollider = foot;
        return detector;
    }

private:
    int built_ = 0;
};

TEST_F(GroundDetectorTest, GroundCountsUpToMaxGroundedDistanceBelowTheFoot) {
    struct Case {
        float gap;
        bool grounded;
    };
    // The gaps 0.049 and 0.06 bracket the reach: the first still counts as ground, the second no
    // longer does.
    for (const Case c :
         {Case{0.0f, true}, Case{0.04f, true}, Case{0.049f, true}, Case{0.06f, false}, Case{1.0f, false}}) {
        GroundDetector& detector = standing(c.gap);
        EXPECT_EQ(detector.getGround() != nullptr, c.grounded) << "gap " << c.gap;
        EXPECT_EQ(detector.isGrounded(), c.grounded) << "gap " << c.gap;
    }
}

TEST_F(GroundDetectorTest, TagMaskLimitsWhatCountsAsGround) {
    struct Case {
        const char* floorTag;
        std::vector<Tags> mask;
        bool grounded;
    };
    // An empty mask accepts even an untagged floor, while a filled one needs the floor's tag to
    // match just one of its entries.
    const std::vector<Case> cases = {
        {"Untagged", {}, true},
        {"Untagged", {Tags::Ground}, false},
        {"Ground", {Tags::Ground}, true},
        {"Ground", {Tags::Player, Tags::Ground}, true},
        {"Player", {Tags::Ground}, false},
    };
    for (const Case& c : cases) {
        GroundDetector& detector = standing(0.0f, c.floorTag);
        detector.tagMask = c.mask;
        EXPECT_EQ(detector.isGrounded(), c.grounded) << c.floorTag << " with " << c.mask.size() << " tags";
    }
}

TEST_F(GroundDetectorTest, NothingBelowIsNoGroundWhateverTheMask) {
    Collider& foot = block({0, 5, 0}, glm::vec3(1.0f), "player");
    auto& detector = foot.sceneObject().addComponent<GroundDetector>();
    detector.lowestCollider = foot;
    for (const auto& mask : {std::vector<Tags>{}, std::vector<Tags>{Tags::Ground}}) {
        detector.tagMask = mask;
        EXPECT_EQ(detector.getGround(), nullptr);
        EXPECT_FALSE(detector.isGrounded());
    }
}

TEST_F(GroundDetectorTest, TriggersAndMaskedLayersAreNotGround) {
    GroundDetector& detector = standing(0.0f);
    // Dereferencing is valid because a gap of zero puts the floor within reach; the reference then
    // allows changing that same floor.
    Collider& floor = *detector.getGround();
    floor.setTrigger(true);
    EXPECT_EQ(detector.getGround(), nullptr) << "a trigger volume is not ground";
    // Solid again, so that the next null can only come from the layer.
    floor.setTrigger(false);
    floor.sceneObject().setLayer(4);
    detector.raycastLayerMask = ~Layers::maskOf(4);
    EXPECT_EQ(detector.getGround(), nullptr) << "a layer outside the mask is not ground";
}

} // namespace
