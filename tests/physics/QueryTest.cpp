/*
 * Checks the ray and box queries of PhysicsWorld against one small fixed scene. QueryTest builds
 * the scene before each test; two parameterised suites run a table of cases over it, and the
 * single tests at the end query it directly, some after changing it. No test here calls step, so
 * the answers must come from the current transforms, layers and components rather than from a
 * physics step.
 */
#include "PhysicsTest.h"

#include <ostream>
#include <string>

using namespace Platform;

namespace {

class QueryTest : public PhysicsTesting::PhysicsTest {
protected:
    // A floor of unit blocks (top at y = 0) from -4 to 4, a wall at x 3 to 4 (z -3 to 3), a trigger
    // zone in front of it on layer 8, and a post on layer 9.
    void SetUp() override {
        // The base fixture creates world in a member initialiser, so blocks can be added here at
        // once. The floor blocks all share one name, so a ray on a seam may report either
        // neighbour and still match.
        floor(-4, 4, -4, 4);
        // The wall's near face is at x = 3 (3.5 - 0.5) and the zone's at x = 1.5 (2.0 - 0.5).
        // Expected distances in both tables are measured from these faces, so moving a block means
        // working the rows out again.
        wall = &block({3.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 6.0f}, "wall");
        zone = &block({2.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, "zone");
        zone->setTrigger(true);
        zone->sceneObject().setLayer(8);
        post = &block({-2.0f, 1.0f, -2.0f}, {0.5f, 2.0f, 0.5f}, "post");
        post->sceneObject().setLayer(9);
    }
    // SetUp fills these from the references that block returns, so they are non-null in every test
    // body.
    Collider* wall = nullptr;
    Collider* zone = nullptr;
    Collider* post = nullptr;
};

// One row of the ray table. The hit is given by name, not by pointer, because the table is built
// before any scene exists. distance and normal are compared only when a hit is expected.
struct RayCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    std::uint32_t mask;
    bool ignoreTriggers;
    const char* hit; // the hit object's name, "" for none
    float distance;
    glm::vec3 normal;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
// output instead of the raw bytes of the struct.
void PrintTo(const RayCase& c, std::ostream* out) {
    *out << c.name;
}

class Rays : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(Rays, FirstHitOrNothing) {
    const RayCase& c = GetParam();
    const RaycastHit hit = world.raycast(c.origin, c.direction, c.maxDistance, c.mask, c.ignoreTriggers);
    // An empty name expects a miss. Returning here also keeps the zero direction row away from the
    // normalize below, which would divide by a zero length.
    if (!*c.hit) {
        EXPECT_FALSE(hit) << "hit " << (hit.collider ? hit.collider->sceneObject().name() : "");
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->sceneObject().name(), c.hit);
    EXPECT_FLOAT_EQ(hit.distance, c.distance);
    EXPECT_EQ(hit.normal, c.normal);
    // Rows may give a direction of any length, while distance is in world units: (0, -8, 0) from y
    // = 2 must still report 2, not 0.25.
    const glm::vec3 along = c.origin + glm::normalize(c.direction) * c.distance;
    EXPECT_NEAR(glm::length(hit.point - along), 0.0f, 1e-5f);
}

// The full mask is passed explicitly because the default one leaves out the IgnoreRaycast layer.
constexpr std::uint32_t All = Layers::AllLayers;
constexpr float Far = PhysicsWorld::Unlimited;

// The diagonal row has direction (1, -0.5, 1) of length 1.5, so each unit travelled drops 1/3;
// from y = 3 to the post's top at y = 2 takes 3 units and lands at (-2, 2, -2). The edge rows fix
// the rules: a ray along a seam or the outermost edge still hits, one starting on a face hits at
// distance 0, one starting inside a box does not hit that box, and a zero direction hits nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, Rays,
    ::testing::Values(
        RayCase{"DownOntoTheFloor", {0.3f, 2.0f, 0.3f}, {0, -1, 0}, Far, All, false, "floor", 2.0f, {0, 1, 0}},
        RayCase{"DownAlongASeam", {2.0f, 2.0f, 2.0f}, {0, -1, 0}, 5.0f, All, false, "floor", 2.0f, {0, 1, 0}},
        RayCase{
            "DownAlongTheFloorsFarEdge", {4.0f, 2.0f, 3.5f}, {0, -1, 0}, 5.0f, All, false, "floor", 2.0f, {0, 1, 0}},
        RayCase{"UnnormalisedDirection", {0.3f, 2.0f, 0.3f}, {0, -8, 0}, Far, All, false, "floor", 2.0f, {0, 1, 0}},
        RayCase{"ShortOfTheFloor", {0.3f, 2.0f, 0.3f}, {0, -1, 0}, 1.5f, All, false, "", 0, {}},
        RayCase{"TriggerFirst", {0.0f, 0.5f, 0.0f}, {1, 0, 0}, Far, All, false, "zone", 1.5f, {-1, 0, 0}},
        RayCase{"TriggerIgnored", {0.0f, 0.5f, 0.0f}, {1, 0, 0}, Far, All, true, "wall", 3.0f, {-1, 0, 0}},
        RayCase{"TriggerLayerMasked",
                {0.0f, 0.5f, 0.0f},
                {1, 0, 0},
                Far,
                ~Layers::maskOf(8),
                false,
                "wall",
                3.0f,
                {-1, 0, 0}},
        RayCase{
            "OnlyTheZoneLayer", {0.0f, 0.5f, 0.0f}, {1, 0, 0}, Far, Layers::maskOf(8), false, "zone", 1.5f, {-1, 0, 0}},
        RayCase{"DiagonalOntoTheTopOfThePost",
                {-4.0f, 3.0f, -4.0f},
                {1, -0.5f, 1},
                Far,
                Layers::maskOf(9),
                false,
                "post",
                3.0f,
                {0, 1, 0}},
        RayCase{"FromInsideTheWall", {3.5f, 1.0f, 0.0f}, {1, 0, 0}, Far, All, false, "", 0, {}},
        RayCase{"StartingOnAFace", {3.0f, 1.0f, 0.0f}, {1, 0, 0}, Far, All, false, "wall", 0.0f, {-1, 0, 0}},
        RayCase{"IntoTheSky", {0.0f, 0.5f, 0.0f}, {0, 1, 0}, Far, All, false, "", 0, {}},
        RayCase{"ZeroDirection", {0.0f, 0.5f, 0.0f}, {0, 0, 0}, Far, All, false, "", 0, {}}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

// One row of the box sweep table. half holds half extents, and distance is how far the centre
// travels before the faces meet, not the distance from the centre to the obstacle.
struct SweepCase {
    const char* name;
    glm::vec3 center;
    glm::vec3 half;
    glm::vec3 direction;
    float maxDistance;
    bool ignoreTriggers;
    const char* hit;
    float distance;
};
void PrintTo(const SweepCase& c, std::ostream* out) {
    *out << c.name;
}

class Sweeps : public QueryTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(Sweeps, FirstBlockingBoxOrNothing) {
    const SweepCase& c = GetParam();
    const RaycastHit hit =
        world.boxCast(c.center, c.half, c.direction, c.maxDistance, Layers::AllLayers, c.ignoreTriggers);
    if (!*c.hit) {
        EXPECT_FALSE(hit) << "hit " << (hit.collider ? hit.collider->sceneObject().name() : "");
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->sceneObject().name(), c.hit);
    EXPECT_FLOAT_EQ(hit.distance, c.distance);
}

// The player's head cast: 0.9 across, 0.09 thick, half a unit ahead; the floor it slides along
// (touching the box's underside) never counts.
INSTANTIATE_TEST_SUITE_P(
    Table, Sweeps,
    ::testing::Values(
        SweepCase{"HeadCastFreeAhead", {0.0f, 0.45f, 0.0f}, {0.045f, 0.45f, 0.45f}, {1, 0, 0}, 0.5f, true, "", 0},
        SweepCase{
            "HeadCastIntoTheWall", {2.5f, 0.5f, 0.0f}, {0.045f, 0.45f, 0.45f}, {1, 0, 0}, 0.5f, true, "wall", 0.455f},
        SweepCase{"HitsTheTriggerUnlessIgnored",
                  {0.0f, 0.5f, 0.0f},
                  {0.45f, 0.45f, 0.45f},
                  {1, 0, 0},
                  Far,
                  false,
                  "zone",
                  1.05f},
        SweepCase{"PassesTheTrigger", {0.0f, 0.5f, 0.0f}, {0.45f, 0.45f, 0.45f}, {1, 0, 0}, Far, true, "wall", 2.55f},
        SweepCase{"FlushAgainstTheWall", {2.5f, 1.0f, 2.0f}, {0.5f, 0.5f, 0.5f}, {1, 0, 0}, 1.0f, true, "wall", 0.0f},
        SweepCase{"AwayFromAFlushWall", {2.5f, 1.0f, 2.0f}, {0.5f, 0.5f, 0.5f}, {-1, 0, 0}, 0.5f, true, "", 0},
        SweepCase{"DownOntoTheFloor", {0.5f, 3.0f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0, -1, 0}, Far, true, "floor", 2.5f},
        SweepCase{"ShortOfTheWall", {0.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, {1, 0, 0}, 2.0f, true, "", 0}),
    [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

// The reported point lies on the struck face, not at the centre of the stopped box: the centre
// halts at x = 2.5 while the point is at x = 3, keeping the y and z of the sweep line.
TEST_F(QueryTest, BoxSweepReportsAPointOnTheHitFaceAndItsNormal) {
    const RaycastHit hit =
        world.boxCast({0.0f, 1.0f, 0.5f}, {0.5f, 0.5f, 0.5f}, {1, 0, 0}, Far, Layers::AllLayers, true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, wall);
    EXPECT_EQ(hit.normal, glm::vec3(-1, 0, 0));
    EXPECT_EQ(hit.point, glm::vec3(3.0f, 1.0f, 0.5f));
}

// Moves and destroys the post with no frame in between, so a query that relied on positions stored
// at the last step would fail here.
TEST_F(QueryTest, QueriesSeeStaticBoxesWhereTheyAreNow) {
    post->transform().setPosition({-2.0f, 1.0f, 2.0f});
    // The mask leaves only the post to be found, so a miss means its old place is empty; the floor
    // cannot answer instead.
    EXPECT_FALSE(world.raycast({-2.0f, 5.0f, -2.0f}, {0, -1, 0}, 4.0f, Layers::maskOf(9)));
    const RaycastHit moved = world.raycast({-2.0f, 5.0f, 2.0f}, {0, -1, 0}, 4.0f, Layers::maskOf(9));
    ASSERT_TRUE(moved);
    // From y = 5 down to the post's top at y = 2.
    EXPECT_FLOAT_EQ(moved.distance, 3.0f);

    engine.destroy(post->sceneObject());
    EXPECT_FALSE(world.raycast({-2.0f, 5.0f, 2.0f}, {0, -1, 0}, 4.0f, Layers::maskOf(9))) << "destroyed at once";
}

// Covers the default mask of both query kinds: the ray and the box pass through the post to the
// floor below, and the ray stops at the post once every layer is asked for.
TEST_F(QueryTest, TheIgnoreRaycastLayerIsLeftOutUnlessAskedFor) {
    post->sceneObject().setLayer(Layers::IgnoreRaycast);
    EXPECT_EQ(world.raycast({-2.0f, 5.0f, -2.0f}, {0, -1, 0}).collider->sceneObject().name(), "floor");
    EXPECT_EQ(world.raycast({-2.0f, 5.0f, -2.0f}, {0, -1, 0}, Far, All).collider, post);
    EXPECT_EQ(world.boxCast({-2.0f, 5.0f, -2.0f}, glm::vec3(0.1f), {0, -1, 0}).collider->sceneObject().name(), "floor");
}

TEST_F(QueryTest, RayReportsTheBodyOfWhatItHits) {
    RigidBody& box = body({0.0f, 5.0f, 0.0f});
    const RaycastHit hit = world.raycast({0.0f, 9.0f, 0.0f}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.rigidBody, &box);
    EXPECT_FLOAT_EQ(hit.distance, 3.5f);
}

} // namespace
