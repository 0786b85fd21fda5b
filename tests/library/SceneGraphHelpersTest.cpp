/*
 * Exercises the helpers that walk a scene tree, look up components, translate tags and compute
 * with boxes and directions. The tree tests share a fixture that builds the same four objects
 * before each test, and compare results by object name and order. The geometry and direction tests
 * need no engine and call the helpers with plain vectors. Error cases compare the full message, so
 * changing a word in a helper breaks them.
 */
#include "support/EngineTest.h"

#include "library/engine/ComponentExtension.h"
#include "library/engine/EngineTools.h"
#include "library/engine/SceneObjectExtension.h"
#include "library/engine/Tags.h"
#include "library/engine/TransformExtension.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/rendering/Renderer.h"

using namespace Platform;
using namespace Varnel::Engine;

namespace {

// Turns objects into their names in the given order, so that a failed comparison prints readable
// text. The entries must not be null, since each one is dereferenced.
std::vector<std::string> names(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> out;
    for (auto* o : objects) {
        out.push_back(o->name());
    }
    return out;
}

class SceneGraphHelpersTest : public TestSupport::EngineTest {
protected:
    // P has the children Q and S; Q has the child R.
    void SetUp() override {
        // Q is created before S, and the tests rely on this order when they compare lists of
        // children.
        p = &object("P");
        q = &p->createChild("Q");
        r = &q->createChild("R");
        s = &p->createChild("S");
    }
    SceneObject* p = nullptr;
    SceneObject* q = nullptr;
    SceneObject* r = nullptr;
    SceneObject* s = nullptr;
};

TEST_F(SceneGraphHelpersTest, WalksUpAndDown) {
    // With true the result holds only objects without children, at whatever depth: Q is left out
    // because it has the child R. With false it holds the direct children, Q and S.
    EXPECT_EQ(names(SceneObjectExtension::getChildrenAsEnumerable(*p, true)), (std::vector<std::string>{"R", "S"}));
    EXPECT_EQ(names(SceneObjectExtension::getChildren(*p, false)), (std::vector<std::string>{"Q", "S"}));
    // This form returns all descendants depth first, so R comes right after its parent Q and
    // before S.
    EXPECT_EQ(names(EngineTools::getChildren(p)), (std::vector<std::string>{"Q", "R", "S"}));
    EXPECT_TRUE(EngineTools::getChildren(nullptr).empty());
    EXPECT_TRUE(EngineTools::getChildren(r).empty());

    // The flag decides whether the walk starts with the object itself. The order runs from the
    // object up to the root.
    EXPECT_EQ(names(SceneObjectExtension::getParentsAsEnumerable(r, true)), (std::vector<std::string>{"R", "Q", "P"}));
    EXPECT_EQ(names(SceneObjectExtension::getParentsAsEnumerable(r, false)), (std::vector<std::string>{"Q", "P"}));
    EXPECT_TRUE(SceneObjectExtension::getParentsAsEnumerable(nullptr, true).empty());
    EXPECT_EQ(SceneObjectExtension::getRoot(r), p);
    // An object without a parent is its own root, so only a null argument gives null.
    EXPECT_EQ(SceneObjectExtension::getRoot(p), p);
    EXPECT_EQ(SceneObjectExtension::getRoot(nullptr), nullptr);

    std::vector<std::string> up;
    for (Transform* t : TransformExtension::getParentsAsEnumerable(r->transform(), true)) {
        up.push_back(t->sceneObject().name());
    }
    EXPECT_EQ(up, (std::vector<std::string>{"R", "Q", "P"}));
}

TEST_F(SceneGraphHelpersTest, FindsComponentsInChildren) {
    q->addComponent<Collider>();
    r->addComponent<Collider>();
    s->addComponent<Collider>();
    s->addComponent<Collider>();
    // Q contributes one collider and S two. The one on R is left out because R is a grandchild of
    // P.
    EXPECT_EQ(SceneObjectExtension::getComponentsInDirectChildren<Collider>(*p).size(), 3u);
    // With true each collider below P counts: one on Q, one on R and two on S.
    EXPECT_EQ(EngineTools::getComponentsInChildren<Collider>(*p, true).size(), 4u);
    EXPECT_EQ(EngineTools::getComponentsInChildren<Collider>(*p, false).size(), 2u); // first of Q, first of S
}

TEST_F(SceneGraphHelpersTest, PresenceAndRequirementChecks) {
    r->addComponent<RigidBody>();
    s->addComponent<MeshRenderer>();
    // P has no body itself. The RigidBody sits two levels down on R, so only the search that
    // includes children finds it.
    EXPECT_FALSE(SceneObjectExtension::hasPhysicalPresenceComponents(*p, false));
    EXPECT_TRUE(SceneObjectExtension::hasPhysicalPresenceComponents(*p, true));
    EXPECT_TRUE(SceneObjectExtension::hasGraphicalPresenceComponents(*p, true));
    // The renderer is on S, a sibling of Q, and so outside the part of the tree searched from Q.
    EXPECT_FALSE(SceneObjectExtension::hasGraphicalPresenceComponents(*q, true));

    struct Mover : Component {};
    Mover& mover = p->addComponent<Mover>();
    // The flag lets a component further down satisfy the requirement, here the body on R. Without
    // it P itself would need one, and the next call throws.
    EXPECT_NO_THROW(ComponentExtension::validateComponentRequired<RigidBody>(mover, true));
    try {
        ComponentExtension::validateComponentRequired<RigidBody>(mover, false);
        FAIL();
    } catch (const MissingComponentException& e) {
        EXPECT_STREQ(e.what(), "P: Component RigidBody is required by Mover but is missing");
    }
}

TEST_F(SceneGraphHelpersTest, TagsMapToTheObjectsTagText) {
    TagsExtension::setTag(*p, Tags::Ground);
    EXPECT_EQ(p->tag(), "Ground");
    EXPECT_EQ(TagsExtension::getTag(*p), Tags::Ground);
    // An object accepts any text as its tag. The error comes only when the text is read back as
    // one of the known tags.
    q->setTag("NotATag");
    EXPECT_THROW(TagsExtension::getTag(*q), ArgumentException);
}

TEST(EngineToolsGeometry, OverallPositionsOverBoxes) {
    const std::vector<Bounds> boxes = {Bounds{{0, 0, 0}, {1, 1, 1}}, Bounds{{5, 2, 0}, {1, 1, 1}}};
    // The result is the whole upper corner of the box that reaches furthest along the dimension.
    // The second box is centred on (5, 2, 0) and extends by 1 each way, which gives (6, 3, 1).
    EXPECT_EQ(EngineTools::getOverallMaxPosition(boxes, Dimensions::Y), glm::vec3(6, 3, 1));
    EXPECT_EQ(EngineTools::getOverallMinPosition(boxes, Dimensions::X), glm::vec3(-1, -1, -1));
    // This is the midpoint between the corners (-1, -1, -1) and (6, 3, 1).
    EXPECT_EQ(EngineTools::getOverallCenterPosition(boxes), glm::vec3(2.5f, 1, 0));

    struct Case {
        std::function<void()> call;
        std::string message;
    };
    // The messages are compared letter by letter, including the capital in "Bounds" that differs
    // between the max and min helpers. The lambdas that capture by reference are called while
    // boxes is still alive.
    const std::vector<Case> cases = {
        {[] { EngineTools::getOverallMaxPosition({}, Dimensions::X); }, "No Bounds for calculation available"},
        {[] { EngineTools::getOverallMinPosition({}, Dimensions::X); }, "No bounds for calculation available"},
        {[] { EngineTools::getOverallCenterPosition({}); }, "No Bounds for calculation available"},
        {[&] { EngineTools::getOverallMaxPosition(boxes, Dimensions::W); },
         "Dimension W can't be applied for max position calculation since it has no physical presence"},
        {[&] { EngineTools::getOverallMinPosition(boxes, Dimensions::ALL); },
         "Dimension ALL can't be applied for min position calculation since it has no physical presence"},
        {[&] { EngineTools::isInBounds(boxes[0], {}, Dimensions::NONE); },
         "Dimension NONE can't be applied for in bounds check"},
        {[&] { EngineTools::isOutsideBounds(boxes[0], {}, Dimensions::W); },
         "Dimension W can't be applied for in bounds check"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // This records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST(EngineToolsGeometry, BoundsTests) {
    const Bounds box{{0, 0, 0}, {1, 1, 1}};
    // The point lies exactly on the face at x = 1, which still counts as inside. Its y of 5 is
    // ignored here but fails the check over all dimensions in the next line.
    EXPECT_TRUE(EngineTools::isInBounds(box, {1, 5, 0}, Dimensions::X));
    EXPECT_FALSE(EngineTools::isInBounds(box, {1, 5, 0}, Dimensions::ALL));
    // An empty list of dimensions sets no condition, so any point passes.
    EXPECT_TRUE(EngineTools::isInBounds(box, {1, 5, 0}, std::vector<Dimensions>{}));
    // One dimension beyond the box is enough to be outside: x is at the centre, but y is 1.5
    // against a limit of 1.
    EXPECT_TRUE(EngineTools::isOutsideBounds(box, {0, 1.5f, 0}, {Dimensions::X, Dimensions::Y}));
    // The second flag takes y out of the check. With it the y of 9 doesn't matter, and without it
    // the same point is refused.
    EXPECT_TRUE(EngineTools::isInside({0, 0, 0}, {2, 2, 2}, {1, 9, -1}, false, true, false)) << "bounds inclusive";
    EXPECT_FALSE(EngineTools::isInside({0, 0, 0}, {2, 2, 2}, {1, 9, -1}, false, false, false));
}

TEST(EngineToolsDirections, AnglesAreExactAtRightAnglesAndOnTheDiagonals) {
    // The character's yaw comes from these in float; the axis snaps compare these in double with 45 and 135.
    const glm::vec3 ahead(0, 0, -1);
    EXPECT_EQ(EngineTools::angleBetween(ahead, glm::vec3(0, 0, -1)), 0.0f);
    EXPECT_EQ(EngineTools::angleBetween(ahead, glm::vec3(1, 0, 0)), 90.0f);
    EXPECT_EQ(EngineTools::angleBetween(ahead, glm::vec3(-1, 0, 0)), 90.0f);
    EXPECT_EQ(EngineTools::angleBetween(ahead, glm::vec3(0, 0, 1)), 180.0f);
    EXPECT_EQ(EngineTools::angleBetween(ahead, glm::vec3(0.0f)), 0.0f) << "no length, no angle";
    // The vectors have different lengths, which must not disturb the exact 45 degrees, because the
    // axis snap decides at that very value.
    EXPECT_EQ(EngineTools::angleBetween(glm::dvec3(1, 0, 0), glm::dvec3(3, 0, 3)), 45.0);
    EXPECT_EQ(EngineTools::angleBetween(glm::dvec3(1, 0, 0), glm::dvec3(-0.25, 0, 0.25)), 135.0);
    EXPECT_NEAR(EngineTools::angleBetween(glm::dvec3(1, 0, 0), glm::dvec3(1, 2, 0)), 63.4349488, 1e-6);
}

// The angle to the positive x axis picks the result. Up to 45 degrees gives +x, from 135 degrees
// gives -x, and anything between gives z with the sign of the input. For example (0.2, 7, -3) is
// about 86 degrees from x once y is dropped, so it becomes (0, 0, -1).
TEST(EngineToolsDirections, SnapsToOneAxisWithBoundariesOnX) {
    struct Case {
        glm::vec3 in;
        glm::vec3 out;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {{1, 0, 1}, {1, 0, 0}},                                                                     // exactly 45°
        {{1, 0, 1.0001f}, {0, 0, 1}},                                                               // just past 45°
        {{-1, 0, 1}, {-1, 0, 0}},                                                                   // exactly 135°
        {{-1, 0, 0.9999f}, {-1, 0, 0}}, {{-0.9999f, 0, 1}, {0, 0, 1}}, {{0.2f, 7, -3}, {0, 0, -1}}, // y is ignored
        {{0, 0, 0}, {1, 0, 0}}, // a zero vector has angle 0
        {{nan, 0, 1}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EngineTools::getOneComponentXZVector(c.in), c.out) << c.in.x << " " << c.in.z;
    }
    EXPECT_EQ(EngineTools::getOneComponentXYVector({-0.5f, -2}), glm::vec2(0, -1));
    EXPECT_EQ(EngineTools::MIN_VECTOR_ANGLE(), 0.0f);
    EXPECT_TRUE(std::isinf(EngineTools::infinityVector3().x));
    const glm::vec3 r = EngineTools::randomVector3();
    EXPECT_EQ(r, EngineTools::randomVector3()) << "fixed on first use";
    EXPECT_TRUE(r.x >= 0 && r.x < 1 && r.y >= 0 && r.y < 1 && r.z >= 0 && r.z < 1);
}

} // namespace
