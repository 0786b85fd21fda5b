/*
 * Checks how targets are kept within an area made of box colliders. In a frame, a target that lies
 * in one of the boxes is left alone, and one outside them all is moved to the closest point of the
 * nearest box, with one event raised for it. The fixture builds the area and counts the events;
 * the tests add targets, run a frame and compare positions.
 */
#include "physics/PhysicsTest.h"

#include "player/AreaRestrictor.h"

using namespace Platform;
using Tessaro::AreaRestrictor;

namespace {

// An area of two overlapping trigger boxes: A from (0, 0, 0) to (4, 2, 4) and B from (3, 0, 0) to
// (7, 2, 4); restrictions are counted.
class AreaRestrictorTest : public PhysicsTesting::PhysicsTest {
protected:
    // Members are initialised in the order they are declared, so this one must stay ahead of the
    // restrictor, which is added to it.
    SceneObject& areaObject = object("area");
    AreaRestrictor& restrictor = areaObject.addComponent<AreaRestrictor>();
    int restrictions = 0;

    void SetUp() override {
        box({2, 1, 2});
        box({5, 1, 2});
        restrictor.area = areaObject;
        connections += restrictor.getOnAreaRestriction().addListener([this] { ++restrictions; });
    }
    // The size is the full extent, so a box reaches 2, 1 and 2 units from its centre: (5, 1, 2)
    // spans (3, 0, 0) to (7, 2, 4).
    void box(const glm::vec3& center) {
        auto& collider = areaObject.addComponent<Collider>();
        collider.setCenter(center);
        collider.setSize({4, 2, 4});
        collider.setTrigger(true);
    }
    Transform& target(const glm::vec3& position) {
        SceneObject& made = object("target");
        made.transform().setPosition(position);
        restrictor.getTargets().push_back(made.transform());
        return made.transform();
    }
};

TEST_F(AreaRestrictorTest, TargetsInsideOrOnAFaceStayWhereTheyAre) {
    Transform& inside = target({1, 1, 1});
    // The far corner of B, at its limit on all three axes: the border belongs to the area.
    Transform& onFace = target({7, 2, 4});
    frame();
    EXPECT_EQ(inside.position(), glm::vec3(1, 1, 1));
    EXPECT_EQ(onFace.position(), glm::vec3(7, 2, 4));
    EXPECT_EQ(restrictions, 0);
    EXPECT_TRUE(restrictor.isInside({7, 2, 4}));
    EXPECT_FALSE(restrictor.isInside({7.01f, 1, 1}));
}

TEST_F(AreaRestrictorTest, AnOutsideTargetIsClampedOntoTheNearestBoxEachTime) {
    Transform& right = target({9, 1, 1});     // nearer to B
    Transform& left = target({-2, 3, 5});     // nearer to A
    Transform& middle = target({3.5f, 1, 6}); // beside the overlap
    frame();
    EXPECT_EQ(right.position(), glm::vec3(7, 1, 1));
    // Each axis is clamped on its own to A: x from -2 to 0, y from 3 to 2, z from 5 to 4.
    EXPECT_EQ(left.position(), glm::vec3(0, 2, 4));
    // At x 3.5 both boxes offer the same closest point, 2 units away, so the target is moved once
    // and raises one event.
    EXPECT_EQ(middle.position(), glm::vec3(3.5f, 1, 4));
    EXPECT_EQ(restrictions, 3) << "one event per target put back";
    frame();
    EXPECT_EQ(restrictions, 3) << "nothing to do once inside";
}

TEST_F(AreaRestrictorTest, TieBreakPicksTheEarlierBox) {
    // B moved to x 7 to 11: a target halfway across the gap is 1.5 from both.
    areaObject.getComponents<Collider>()[1]->setCenter({9, 1, 2});
    Transform& between = target({5.5f, 1, 2});
    frame();
    // The candidates are x 4 on A and x 7 on B, both 1.5 away; A was added first and wins.
    EXPECT_EQ(between.position(), glm::vec3(4, 1, 2));
}

TEST_F(AreaRestrictorTest, NothingHappensWithoutAreaCollidersOrLiveTargets) {
    Transform& outside = target({20, 0, 0});
    restrictor.area = Ref<SceneObject>();
    frame();
    EXPECT_EQ(outside.position(), glm::vec3(20, 0, 0));
    // Without an area no point is inside, not even this one, which lies within box A.
    EXPECT_FALSE(restrictor.isInside({1, 1, 1}));

    // An object that has no collider restricts nothing, just like an empty reference.
    restrictor.area = object("bare");
    frame();
    EXPECT_EQ(outside.position(), glm::vec3(20, 0, 0));
    EXPECT_EQ(restrictions, 0);

    restrictor.area = areaObject;
    // The test leaves the destroyed target's entry in the list, so the frames must get past it and
    // still handle the one added behind it.
    engine.destroy(outside.sceneObject());
    frame();
    Transform& late = target({-1, 1, 1});
    frame();
    EXPECT_EQ(late.position(), glm::vec3(0, 1, 1)) << "a destroyed target is passed over";
    EXPECT_EQ(restrictions, 1);
}

} // namespace
