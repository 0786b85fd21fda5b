/*
 * Checks how scene objects and components come to life, change state and go, by recording the
 * hooks that a probe component receives and comparing the list with the expected order.
 * Destruction has two stages: references and searches treat the object as gone at once, while
 * teardown hooks and the release of memory wait for frame(). Creation hooks depend on activation,
 * and the start hook also waits for a frame. The remaining tests cover build scopes, errors thrown
 * in hooks, reparenting and searches.
 */
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace Platform;

namespace {

// Shared by the probes of a test and emptied in SetUp, so that one test's hooks don't leak into
// the next. The unnamed namespace keeps it apart from variables of the same name in other test
// files.
std::vector<std::string> trace;

class Probe : public Component {
public:
    explicit Probe(std::string label = "probe") : label(std::move(label)) {}
    std::string label;
    // Frames are counted here and not written to the trace, so expected traces stay the same
    // however many frames a test runs.
    int frames = 0;

protected:
    void onCreate() override { trace.push_back(label + " create"); }
    void onEnabled() override { trace.push_back(label + " enable"); }
    void onStart() override { trace.push_back(label + " start"); }
    void onFrame() override { ++frames; }
    void onDisabled() override { trace.push_back(label + " disable"); }
    void onDestroyed() override { trace.push_back(label + " destroy"); }
};

class ObjectLifetimeTest : public TestSupport::EngineTest {
protected:
    void SetUp() override { trace.clear(); }
};

// A reference tells two empty states apart: one that was never set is missing but not destroyed,
// one whose object went is destroyed but not missing. Both answers must hold right after
// destroy(), before a frame has run.
TEST_F(ObjectLifetimeTest, RefReportsDestroyedAtOnceAndObjectGoesAtEndOfFrame) {
    SceneObject& obj = object("doomed");
    Probe& probe = obj.addComponent<Probe>();
    Ref<Probe> ref(probe);
    Ref<SceneObject> objectRef(obj);
    Ref<Probe> never;
    EXPECT_TRUE(never.isMissing());
    EXPECT_FALSE(never.isDestroyed());
    EXPECT_TRUE(ref.isAlive());

    // Taken once the object is complete, so the later drop of exactly 3 accounts for the object,
    // its transform and its probe.
    const std::size_t live = ObjectRegistry::liveCount();
    engine.destroy(obj);
    EXPECT_TRUE(ref.isDestroyed());
    EXPECT_FALSE(ref.isMissing());
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_TRUE(objectRef.isDestroyed());
    EXPECT_THROW(static_cast<void>(ref->label), MissingReferenceException);
    EXPECT_EQ(ObjectRegistry::liveCount(), live) << "memory stays until the end of the frame";
    EXPECT_EQ(engine.findObjectOfType<Probe>(), nullptr) << "destroyed objects are not found";

    frame();
    EXPECT_EQ(ObjectRegistry::liveCount(), live - 3); // object, transform, probe
    EXPECT_TRUE(ref.isDestroyed());
}

TEST_F(ObjectLifetimeTest, RefToAnInterfaceTracksItsObject) {
    struct Marker {
        virtual ~Marker() = default;
    };
    struct Marked : Component, Marker {};
    Marked& marked = object().addComponent<Marked>();
    // The reference is built from the Marker base, which is not itself a component, yet it must
    // still notice that the component behind it was destroyed.
    Ref<Marker> ref(static_cast<Marker*>(&marked));
    EXPECT_EQ(ref.get(), &marked);
    engine.destroy(marked);
    EXPECT_TRUE(ref.isDestroyed());
}

TEST_F(ObjectLifetimeTest, DestroyingAParentTakesItsChildrenWithHooksParentFirst) {
    SceneObject& parent = object("parent");
    parent.addComponent<Probe>("P");
    SceneObject& child = parent.createChild("child");
    child.addComponent<Probe>("C");
    Ref<SceneObject> childRef(child);
    // Drops the create and enable entries so that the comparison below covers teardown alone.
    trace.clear();
    engine.destroy(child); // already queued once; the parent's destruction covers it
    engine.destroy(parent);
    EXPECT_TRUE(childRef.isDestroyed());
    frame();
    // The child was destroyed first, yet the parent's hooks lead, and the child's pair appears
    // once although it was covered by both calls.
    EXPECT_EQ(trace, (std::vector<std::string>{"P disable", "P destroy", "C disable", "C destroy"}));
    EXPECT_EQ(scene().rootCount(), 0u);
}

TEST_F(ObjectLifetimeTest, DestroyingOneComponentKeepsTheObject) {
    SceneObject& obj = object();
    Probe& first = obj.addComponent<Probe>("first");
    obj.addComponent<Probe>("second");
    engine.destroy(first);
    // Checked before the frame: the first probe is still in memory but the lookup must already
    // pass over it and return the second.
    EXPECT_EQ(obj.getComponent<Probe>()->label, "second");
    frame();
    EXPECT_EQ(obj.components().size(), 2u); // transform and the second probe
    // A transform can't be removed on its own; the request is refused with an exception.
    EXPECT_THROW(engine.destroy(obj.transform()), InvalidOperationException);
}

TEST_F(ObjectLifetimeTest, ActivationDrivesEnableHooksAndCreationWaitsForFirstActivation) {
    SceneObject& parent = object("parent");
    parent.setActive(false);
    SceneObject& child = parent.createChild("child");
    Probe& probe = child.addComponent<Probe>("C");
    EXPECT_TRUE(trace.empty()) << "no hooks while the object is inactive in the hierarchy";
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.setActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"C create", "C enable"}));
    // Toggling the component adds disable and enable but no second create. No frame has run yet,
    // so start is absent as well.
    probe.setEnabled(false);
    probe.setEnabled(true);
    parent.setActive(false);
    EXPECT_EQ(trace, (std::vector<std::string>{"C create", "C enable", "C disable", "C enable", "C disable"}));

    trace.clear();
    parent.setActive(true);
    frame();
    // Create is not repeated on reactivation. Start comes with the first frame, ahead of the frame
    // hook, which runs in that same frame and brings the count to 1.
    EXPECT_EQ(trace, (std::vector<std::string>{"C enable", "C start"}));
    EXPECT_EQ(probe.frames, 1);
}

TEST_F(ObjectLifetimeTest, ADisabledComponentIsCreatedButStartsOnlyOnceEnabled) {
    SceneObject& obj = object();
    obj.setActive(false);
    Probe& probe = obj.addComponent<Probe>("D");
    // Disabled while the object is still inactive, so activation finds the component switched off:
    // it receives create, but enable and start are held back until it is switched on.
    probe.setEnabled(false);
    obj.setActive(true);
    frame();
    EXPECT_EQ(trace, std::vector<std::string>{"D create"});
    probe.setEnabled(true);
    frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"D create", "D enable", "D start"}));
}

TEST_F(ObjectLifetimeTest, BuildScopeHoldsHooksUntilTheWholeTreeIsBuilt) {
    {
        // Hooks are held for as long as this object lives. Leaving the block releases them, parent
        // before child, with create and enable together for each component.
        Engine::BuildScope scope(engine);
        SceneObject& root = object("root");
        root.addComponent<Probe>("R");
        root.createChild("child").addComponent<Probe>("C");
        EXPECT_TRUE(trace.empty());
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"R create", "R enable", "C create", "C enable"}));
}

TEST_F(ObjectLifetimeTest, AnErrorInAHookEndsThatHookOnly) {
    struct Faulty : Component {
        void onCreate() override { throw MissingComponentException("Door: Component Collider is required"); }
    };
    SceneObject& obj = object("door");
    obj.addComponent<Faulty>();
    obj.addComponent<Probe>("after");
    EXPECT_EQ(trace, (std::vector<std::string>{"after create", "after enable"}));
    // Stops the test if the count is wrong, because the next line indexes the list. The reported
    // text is the exception's type name, a colon and its message.
    ASSERT_EQ(engine.reportedErrors().size(), 1u);
    EXPECT_EQ(engine.reportedErrors()[0], "MissingComponentException: Door: Component Collider is required");
}

TEST_F(ObjectLifetimeTest, ReparentingKeepsWorldPlacementAndRejectsCycles) {
    SceneObject& a = object("a");
    a.transform().setPosition({1, 2, 3});
    a.transform().setLocalScale({2, 2, 2});
    a.transform().setEulerAngles({0, 90, 0});
    SceneObject& b = object("b");
    // Seen from a, this is an offset of (4, -2, -3), which a's quarter turn and doubled scale
    // would distort if b kept its local values. Staying at (5, 0, 0) therefore requires new local
    // values.
    b.transform().setPosition({5, 0, 0});

    b.setParent(&a);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(scene().rootCount(), 1u);
    const glm::vec3 world = b.transform().position();
    EXPECT_NEAR(world.x, 5, 1e-5);
    EXPECT_NEAR(world.y, 0, 1e-5);
    EXPECT_NEAR(world.z, 0, 1e-5);
    // b is already a child of a, so this would close a loop in the hierarchy.
    EXPECT_THROW(a.setParent(&b), InvalidOperationException);

    b.setParent(nullptr, false);
    EXPECT_EQ(scene().rootCount(), 2u);
    // A root has no parent transform to apply, so its world and local positions coincide.
    EXPECT_NEAR(b.transform().position().x, b.transform().localPosition().x, 1e-6);
}

TEST_F(ObjectLifetimeTest, SearchesFindActiveObjectsByTypeAndTag) {
    SceneObject& a = object("a");
    a.setTag("Player");
    a.addComponent<Probe>("a");
    SceneObject& b = object("b");
    b.setTag("Player");
    b.setActive(false);
    b.addComponent<Probe>("b");
    EXPECT_EQ(engine.findWithTag("Player"), &a);
    EXPECT_EQ(engine.findAllWithTag("Player").size(), 1u);
    EXPECT_EQ(engine.findObjectsOfType<Probe>().size(), 1u);
    // The argument lets the search include components on inactive objects, which brings in b's
    // probe. Without it, as in both tag searches, b is left out.
    EXPECT_EQ(engine.findObjectsOfType<Probe>(true).size(), 2u);
    // The value 32 lies outside the accepted layers and is refused.
    EXPECT_THROW(a.setLayer(32), ArgumentException);
}

} // namespace
