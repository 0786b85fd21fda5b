/*
 * Checks which contact and trigger callbacks reach each side of a pair, in what order and with
 * what data. Tests build unit boxes through piece, each with a Recorder that logs what it hears,
 * then run steps and compare the logs. Because take empties the log, each comparison covers what
 * was heard since the previous one. The later tests change things between steps or inside
 * callbacks, where ends must arrive exactly once and waiting callbacks may have to be dropped.
 */
#include "PhysicsTest.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace Platform;

namespace {

// Writes down every contact and trigger callback as "<what> <other object>".
class Recorder : public Component {
public:
    std::vector<std::string> heard;
    // Holds the full data of each begin for tests that look at points and normals; take leaves it
    // alone, so indices count from the start of the test.
    std::vector<Collision> begun;
    // Runs inside the begin callback, after the entry is logged, so a test can disable, destroy or
    // move things while callbacks are still going out.
    std::function<void(const Collision&)> whenBegun;

    void onContactBegin(const Collision& collision) override {
        heard.push_back("begin " + collision.sceneObject.peek()->name());
        begun.push_back(collision);
        if (whenBegun) {
            whenBegun(collision);
        }
    }
    void onContactStay(const Collision& collision) override {
        heard.push_back("stay " + collision.sceneObject.peek()->name());
    }
    void onContactEnd(const Collision& collision) override {
        heard.push_back("end " + collision.sceneObject.peek()->name());
    }
    void onTriggerEnter(Collider& other) override { heard.push_back("enter " + other.sceneObject().name()); }
    void onTriggerStay(Collider& other) override { heard.push_back("inside " + other.sceneObject().name()); }
    void onTriggerExit(Collider& other) override { heard.push_back("exit " + other.sceneObject().name()); }
    // Returns the log and leaves it empty, so an entry is never compared twice.
    std::vector<std::string> take() { return std::exchange(heard, {}); }
};

enum class Kind { Static, Dynamic, Kinematic };

class ContactEventsTest : public PhysicsTesting::PhysicsTest {
protected:
    // Makes one box with a Recorder on it. A static piece gets a collider without a rigid body;
    // the other kinds get a body with gravity off, so they stay where they were put unless a test
    // moves them.
    Recorder& piece(Kind kind, bool trigger, const glm::vec3& center, const std::string& name) {
        const TestSupport::BoxShape shape{.trigger = trigger};
        if (kind == Kind::Static) {
            return TestSupport::box(engine, name, center, shape).sceneObject().addComponent<Recorder>();
        }
        const TestSupport::BoxBody body{.gravity = false, .kinematic = kind == Kind::Kinematic};
        return TestSupport::bodyBox(engine, name, center, shape, body).sceneObject().addComponent<Recorder>();
    }
};

// One row of the pair table. Both sides are expected to hear the same word, each with the other's
// name, so a single pair of strings covers A and B.
struct PairCase {
    const char* name;
    Kind kindA;
    bool triggerA;
    Kind kindB;
    bool triggerB;
    const char* first; // what each side hears at the first step ("" for nothing)
    const char* then;  // and at the second
};
// GoogleTest finds this by argument lookup and prints the row's name in failure messages instead
// of raw bytes.
void PrintTo(const PairCase& c, std::ostream* out) {
    *out << c.name;
}

class PairKinds : public ContactEventsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairKinds, RaiseTheirCallbacksOnBothSides) {
    const PairCase& c = GetParam();
    // Solid pairs touch face to face; pairs with a trigger overlap by half a block.
    const float offset = c.triggerA || c.triggerB ? 0.5f : 1.0f;
    Recorder& a = piece(c.kindA, c.triggerA, {0.0f, 0.0f, 0.0f}, "A");
    Recorder& b = piece(c.kindB, c.triggerB, {offset, 0.0f, 0.0f}, "B");
    // Turns a table word into a whole log: "begin" and "B" become one entry "begin B", while ""
    // becomes an empty log, which also proves that nothing unexpected was heard.
    const auto expect = [](const char* what, const char* other) {
        return *what ? std::vector<std::string>{std::string(what) + " " + other} : std::vector<std::string>{};
    };
    step();
    EXPECT_EQ(a.take(), expect(c.first, "B"));
    EXPECT_EQ(b.take(), expect(c.first, "A"));
    step();
    EXPECT_EQ(a.take(), expect(c.then, "B"));
    EXPECT_EQ(b.take(), expect(c.then, "A"));
}

// The rule behind the rows: a pair without a body on either side stays silent, even if triggers
// are involved. With at least one body, a trigger on either side gives enter and inside, and two
// solids give begin and stay. Kinematic bodies count as bodies here, even against static pieces
// and each other. The names become part of the test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, PairKinds,
    ::testing::Values(
        PairCase{"StaticStatic", Kind::Static, false, Kind::Static, false, "", ""},
        PairCase{"StaticTriggerStatic", Kind::Static, true, Kind::Static, false, "", ""},
        PairCase{"StaticTriggerStaticTrigger", Kind::Static, true, Kind::Static, true, "", ""},
        PairCase{"StaticDynamic", Kind::Static, false, Kind::Dynamic, false, "begin", "stay"},
        PairCase{"StaticKinematic", Kind::Static, false, Kind::Kinematic, false, "begin", "stay"},
        PairCase{"DynamicDynamic", Kind::Dynamic, false, Kind::Dynamic, false, "begin", "stay"},
        PairCase{"DynamicKinematic", Kind::Dynamic, false, Kind::Kinematic, false, "begin", "stay"},
        PairCase{"KinematicKinematic", Kind::Kinematic, false, Kind::Kinematic, false, "begin", "stay"},
        PairCase{"StaticTriggerDynamic", Kind::Static, true, Kind::Dynamic, false, "enter", "inside"},
        PairCase{"StaticTriggerKinematic", Kind::Static, true, Kind::Kinematic, false, "enter", "inside"},
        PairCase{"DynamicTriggerStatic", Kind::Dynamic, true, Kind::Static, false, "enter", "inside"},
        PairCase{"KinematicTriggerStatic", Kind::Kinematic, true, Kind::Static, false, "enter", "inside"},
        PairCase{"DynamicTriggerDynamicTrigger", Kind::Dynamic, true, Kind::Dynamic, true, "enter", "inside"},
        PairCase{"KinematicTriggerStaticTrigger", Kind::Kinematic, true, Kind::Static, true, "enter", "inside"}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

TEST_F(ContactEventsTest, BeginStayAndEndFollowTheContactOverSteps) {
    Recorder& floorPiece = piece(Kind::Static, false, {0.0f, -1.0f, 0.0f}, "floor");
    Recorder& box = piece(Kind::Dynamic, false, {0.0f, 0.0f, 0.0f}, "box");
    // The box's underside and the floor's top are both at y = -0.5, so they touch from the first
    // step without any movement.
    step(3);
    EXPECT_EQ(box.take(), (std::vector<std::string>{"begin floor", "stay floor", "stay floor"}));
    EXPECT_EQ(floorPiece.take(), (std::vector<std::string>{"begin box", "stay box", "stay box"}));

    box.sceneObject().getComponent<RigidBody>()->setPosition({0.0f, 3.0f, 0.0f});
    // Two steps but one entry: the first step finds the pair apart and ends it, and the second
    // must stay quiet.
    step(2);
    EXPECT_EQ(box.take(), (std::vector<std::string>{"end floor"}));
    EXPECT_EQ(floorPiece.take(), (std::vector<std::string>{"end box"}));
}

TEST_F(ContactEventsTest, TriggerEnterStayAndExitAsABodyPassesThrough) {
    Recorder& gate = piece(Kind::Static, true, {2.0f, 0.0f, 0.0f}, "gate");
    Recorder& box = piece(Kind::Dynamic, false, {0.0f, 0.0f, 0.0f}, "box");
    box.sceneObject().getComponent<RigidBody>()->setVelocity({10.0f, 0.0f, 0.0f}); // 0.2 per step
    step(25);
    // Overlapping from x > 1 to x < 3 (strictly): steps 6 to 14.
    std::vector<std::string> expected = {"enter box"};
    // After step 5 the box is at x = 1.0 and only touches the gate. Step 6 brings it to 1.2 and
    // enters, steps 7 to 14 (1.4 to 2.8) are the eight stays, and step 15 at 3.0 is back to
    // touching and exits.
    expected.insert(expected.end(), 8, "inside box");
    expected.push_back("exit box");
    EXPECT_EQ(gate.take(), expected);
    EXPECT_EQ(box.take().front(), "enter gate");
}

TEST_F(ContactEventsTest, PairsGoOutInTheCreationOrderOfTheirColliders) {
    // Made right to left, so creation order and position order disagree.
    piece(Kind::Static, false, {1.0f, -1.0f, 0.0f}, "right");
    piece(Kind::Static, false, {0.0f, -1.0f, 0.0f}, "middle");
    piece(Kind::Static, false, {-1.0f, -1.0f, 0.0f}, "left");
    Recorder& box = piece(Kind::Dynamic, false, {0.0f, 0.0f, 0.0f}, "box");
    // At 2.5 wide the box spans x from -1.25 to 1.25 and so rests on all three blocks at once.
    box.sceneObject().transform().setLocalScale({2.5f, 1.0f, 1.0f});
    step();
    EXPECT_EQ(box.take(), (std::vector<std::string>{"begin right", "begin middle", "begin left"}));
}

TEST_F(ContactEventsTest, ContactPointsLieOnTheTouchingFaceWithNormalsAwayFromTheOtherSide) {
    Recorder& ground = piece(Kind::Static, false, {0.0f, -1.0f, 0.0f}, "ground");
    Recorder& wall = piece(Kind::Static, false, {1.0f, 0.25f, 0.0f}, "wall");
    Recorder& box = piece(Kind::Dynamic, false, {0.0f, 0.0f, 0.25f}, "box");
    // The box already touches the wall at x = 0.5, so this velocity presses it against the wall
    // and yields a second contact in the same step.
    box.sceneObject().getComponent<RigidBody>()->setVelocity({1.0f, 0.0f, 0.0f});
    step();
    ASSERT_EQ(box.begun.size(), 2u);
    // Ground comes first because its collider was made before the wall's.
    const Collision& onGround = box.begun[0];
    EXPECT_EQ(onGround.collider, &colliderOf(ground));
    // A static piece has no body to report; seen from the ground, further down, the same field
    // holds the box's body.
    EXPECT_EQ(onGround.rigidBody, nullptr);
    // This is the speed from before the wall stopped the box: the body's own velocity is already
    // zero when it is checked below.
    EXPECT_EQ(onGround.relativeVelocity, glm::vec3(1.0f, 0.0f, 0.0f));
    ASSERT_EQ(onGround.contacts.size(), 4u);
    for (const ContactPoint& point : onGround.contacts) {
        EXPECT_EQ(point.normal, glm::vec3(0.0f, 1.0f, 0.0f));
        EXPECT_EQ(point.point.y, -0.5f);
        // The box covers z from -0.25 to 0.75 and the ground from -0.5 to 0.5, so the shared face
        // runs from -0.25 to 0.5 and no point may lie beyond it.
        EXPECT_GE(point.point.z, -0.25f);
        EXPECT_LE(point.point.z, 0.5f);
        EXPECT_EQ(point.thisCollider, &colliderOf(box));
        EXPECT_EQ(point.otherCollider, &colliderOf(ground));
    }
    const Collision& onWall = box.begun[1];
    ASSERT_FALSE(onWall.contacts.empty());
    EXPECT_EQ(onWall.contacts[0].normal, glm::vec3(-1.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(onWall.contacts[0].point.x, 0.5f);
    EXPECT_EQ(box.sceneObject().getComponent<RigidBody>()->velocity(), glm::vec3(0.0f)) << "the wall stopped it";

    ASSERT_EQ(ground.begun.size(), 1u);
    // Each side gets the normal pointing towards itself, so the ground sees the box's normal
    // reversed.
    EXPECT_EQ(ground.begun[0].contacts[0].normal, glm::vec3(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(ground.begun[0].rigidBody, box.sceneObject().getComponent<RigidBody>());
    EXPECT_EQ(wall.begun[0].contacts[0].normal, glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(ContactEventsTest, EdgeContactsAndFaceTouchingTriggersDoNotCount) {
    // A box sitting diagonally off a block's top edge, and a trigger beside the box face to face.
    piece(Kind::Static, false, {1.0f, -1.0f, 0.0f}, "edge");
    piece(Kind::Static, true, {-1.0f, 0.0f, 0.0f}, "beside");
    Recorder& box = piece(Kind::Dynamic, false, {0.0f, 0.0f, 0.0f}, "box");
    // Box and edge block share just the line x = 0.5, y = -0.5, and box and trigger share the face
    // x = -0.5. Neither has any overlap, and a solid contact needs a shared face with some area.
    step();
    EXPECT_TRUE(box.take().empty());

    // A flat plate counts where it cuts through the box.
    Collider& plate = block({0.0f, 0.1f, 0.0f}, {10.0f, 0.0f, 10.0f}, "plate");
    plate.setTrigger(true);
    step();
    EXPECT_EQ(box.take(), (std::vector<std::string>{"enter plate"}));
}

TEST_F(ContactEventsTest, ColliderOnAChildAlsoReachesTheBodysObject) {
    SceneObject& parent = object("parent");
    // The parent carries the body but no collider, so whatever it hears must come from the child's
    // collider.
    parent.addComponent<RigidBody>().setUseGravity(false);
    Recorder& atBody = parent.addComponent<Recorder>();
    SceneObject& head = parent.createChild("head");
    head.addComponent<Collider>();
    Recorder& atHead = head.addComponent<Recorder>();
    piece(Kind::Static, false, {1.0f, 0.0f, 0.0f}, "wall");
    step();
    EXPECT_EQ(atHead.take(), (std::vector<std::string>{"begin wall"}));
    EXPECT_EQ(atBody.take(), (std::vector<std::string>{"begin wall"}));
    // The body's object is told which collider actually touched, which it could not otherwise tell
    // when several children have one.
    EXPECT_EQ(atBody.begun[0].contacts[0].thisCollider, head.getComponent<Collider>());
}

TEST_F(ContactEventsTest, DisablingEndsContactsAndOverlapsAtOnce) {
    Recorder& ground = piece(Kind::Static, false, {0.0f, -1.0f, 0.0f}, "ground");
    Recorder& zone = piece(Kind::Static, true, {0.0f, 0.0f, 0.0f}, "zone");
    Recorder& box = piece(Kind::Dynamic, false, {0.0f, 0.0f, 0.0f}, "box");
    step();
    box.take();
    ground.take();
    zone.take();

    // No step runs between this and the checks: the ends are delivered from within the call.
    colliderOf(box).setEnabled(false);
    EXPECT_EQ(box.take(), (std::vector<std::string>{"end ground", "exit zone"}));
    EXPECT_EQ(ground.take(), (std::vector<std::string>{"end box"}));
    EXPECT_EQ(zone.take(), (std::vector<std::string>{"exit box"}));
    // The pairs were already ended above, so this step must not end them a second time.
    step();
    EXPECT_TRUE(box.take().empty());

    colliderOf(box).setEnabled(true);
    step();
    // The earlier pairs were forgotten on disabling, so touching again starts with begin and enter
    // instead of a stay.
    EXPECT_EQ(box.take(), (std::vector<std::string>{"begin ground", "enter zone"}));

    // Deactivating the object: the other sides hear the end, the inactive side does not.
    box.sceneObject().setActive(false);
    EXPECT_TRUE(box.take().empty());
    // The log was last emptied before the collider was enabled again, so it holds both the begin
    // from that step and the end from the deactivation.
    EXPECT_EQ(ground.take(), (std::vector<std::string>{"begin box", "end box"}));
}

TEST_F(ContactEventsTest, DestroyingEndsContactsBeforeTheObjectGoes) {
    Recorder& ground = piece(Kind::Static, false, {0.0f, -1.0f, 0.0f}, "ground");
    Recorder& box = piece(Kind::Dynamic, false, {0.0f, 0.0f, 0.0f}, "box");
    step();
    ground.take();
    // The box stays valid until the frame below finishes; after that the reference box must not be
    // used.
    engine.destroy(box.sceneObject());
    frame(0.001f); // no step: the end comes with the destruction at the end of the frame
    EXPECT_EQ(ground.take(), (std::vector<std::string>{"end box"}));
    // Further steps must not report the destroyed box again.
    step(2);
    EXPECT_TRUE(ground.take().empty());

    // Destroyed from a callback, in a frame with a second step: that step ends the contact, once.
    Recorder& other = piece(Kind::Dynamic, false, {3.0f, 0.0f, 0.0f}, "other");
    Recorder& pad = piece(Kind::Static, false, {3.0f, -1.0f, 0.0f}, "pad");
    other.whenBegun = [&](const Collision&) { engine.destroy(other.sceneObject()); };
    // 0.04 s holds two steps of 0.02 s. The first raises the begin that asks for the destruction,
    // and the second finds the object on its way out and ends the pair. The destruction itself
    // then has nothing left to end.
    frame(0.04f);
    EXPECT_EQ(pad.take(), (std::vector<std::string>{"begin other", "end other"}));
    step();
    EXPECT_TRUE(pad.take().empty());
}

TEST_F(ContactEventsTest, CallbacksChangeNothingBeforeTheNextStep) {
    piece(Kind::Static, false, {0.0f, -1.0f, 0.0f}, "first");
    Recorder& second = piece(Kind::Static, false, {1.0f, -1.0f, 0.0f}, "second");
    // At x = 0.5 the box spans 0 to 1 and rests half on each block, so one step finds two pairs,
    // the one with "first" going out first.
    Recorder& box = piece(Kind::Dynamic, false, {0.5f, 0.0f, 0.0f}, "box");
    RigidBody& rigid = *box.sceneObject().getComponent<RigidBody>();
    // The first pair's callback disables the second block, asks the box to move and even asks for
    // a step: the second pair's waiting begin is dropped (nobody hears an end for it), and the box
    // moves at the next step.
    box.whenBegun = [&](const Collision& collision) {
        if (collision.sceneObject.peek()->name() == "first") {
            colliderOf(second).setEnabled(false);
            rigid.movePosition({0.5f, 2.0f, 0.0f});
            world.simulatePhysics(0.02f); // refused: no step inside a step's callbacks
        }
    };
    step();
    EXPECT_EQ(box.take(), (std::vector<std::string>{"begin first"}));
    EXPECT_TRUE(second.take().empty());
    // The move asked for in the callback is still pending, and the refused call has not carried it
    // out.
    EXPECT_EQ(rigid.position().y, 0.0f);
    step();
    EXPECT_EQ(rigid.position().y, 2.0f);
    // Lifting off ends the contact with the first block. The second one never began for anybody,
    // so it has no end here either.
    EXPECT_EQ(box.take(), (std::vector<std::string>{"end first"}));
}

} // namespace
