/*
 * Drives a character by explicit move calls and checks how far it gets, which sides it reports
 * touching and what velocity results. The fixture sets up a floor, a wall and a character in the
 * air, then runs one frame to fix the time that velocities are divided by. The last test also runs
 * physics steps, because contact and trigger callbacks come from those and not from move.
 */
#include "PhysicsTest.h"

#include "platform/physics/CharacterController.h"

#include <string>
#include <vector>

using namespace Platform;

namespace {

class CharacterControllerTest : public PhysicsTesting::PhysicsTest {
protected:
    void SetUp() override {
        floor(-4, 4, -4, 4);
        wall = &block({3.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 8.0f}, "wall");
        SceneObject& made = object("character");
        // The character reaches half a unit below its position, so it starts 1.5 above the floor;
        // a move of -1.5 in y lands it exactly.
        made.transform().setPosition({0.5f, 2.0f, 0.5f});
        character = &made.addComponent<CharacterController>();
        frame(1.0f / 50.0f); // one frame of 0.02 s, so velocities divide by a known time
    }
    CharacterController* character = nullptr;
    Collider* wall = nullptr;
};

TEST_F(CharacterControllerTest, FallsOntoTheFloorAndIsGrounded) {
    EXPECT_EQ(character->move({0.0f, -0.5f, 0.0f}), CollisionFlags::None);
    EXPECT_FALSE(character->isGrounded());
    // 0.5 units down in 0.02 s gives -25.
    EXPECT_EQ(character->velocity(), glm::vec3(0.0f, -25.0f, 0.0f));

    EXPECT_EQ(character->move({0.0f, -5.0f, 0.0f}), CollisionFlags::Below);
    EXPECT_EQ(character->bounds().min().y, 0.0f);
    EXPECT_TRUE(character->isGrounded());
    // 5 units were asked for but 1 was left to the floor, and 1 / 0.02 is 50.
    EXPECT_EQ(character->velocity(), glm::vec3(0.0f, -50.0f, 0.0f)) << "only the distance travelled counts";

    // Walking on the floor keeps it grounded; stepping up into the air does not.
    character->move({0.3f, 0.0f, 0.0f});
    EXPECT_TRUE(character->isGrounded());
    character->move({0.0f, 0.2f, 0.0f});
    EXPECT_FALSE(character->isGrounded());
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItRunsInto) {
    character->move({0.0f, -1.5f, 0.0f});
    const CollisionFlags flags = character->move({5.0f, 0.0f, 1.0f});
    EXPECT_TRUE(hasFlag(flags, CollisionFlags::Sides));
    EXPECT_EQ(character->bounds().max().x, wall->bounds().min().x);
    // The blocked x part does not cost the z part anything: 0.5 + 1.0 is 1.5.
    EXPECT_EQ(character->transform().position().z, 1.5f);
    EXPECT_EQ(character->collisionFlags(), flags);
}

TEST_F(CharacterControllerTest, ItsOwnChildCollidersNeverStopIt) {
    SceneObject& feet = character->sceneObject().createChild("feet");
    feet.transform().setLocalPosition({0.0f, -1.0f, 0.0f});
    feet.addComponent<Collider>();
    EXPECT_EQ(character->move({0.0f, -0.5f, 0.0f}), CollisionFlags::None);
    EXPECT_EQ(character->transform().position().y, 1.5f);
}

TEST_F(CharacterControllerTest, BlocksBodiesAndMeetsTriggersLikeABody) {
    character->move({0.0f, -1.5f, 0.0f});
    struct Listener : Component {
        std::vector<std::string> heard;
        void onTriggerEnter(Collider& other) override { heard.push_back("enter " + other.sceneObject().name()); }
        void onContactBegin(const Collision& c) override { heard.push_back("begin " + c.sceneObject->name()); }
    };
    Listener& listener = character->sceneObject().addComponent<Listener>();
    Collider& zone = block({0.5f, 0.5f, -0.75f}, glm::vec3(1.0f), "zone");
    zone.setTrigger(true);
    RigidBody& box = body({-3.0f, 0.5f, 0.5f}, glm::vec3(1.0f), "box");
    // 150 units/s is 3 units in a step, enough to run into the character, whose near face is at x
    // = 0.
    box.setVelocity({150.0f, 0.0f, 0.0f});
    step();
    EXPECT_EQ(colliderOf(box).bounds().max().x, 0.0f);
    // Shifts the character from z 0..1 to z -1..0, into the zone and onto another stretch of
    // floor, hence the second "begin floor". The listener does not record ends, so leaving the box
    // goes unlisted.
    character->move({0.0f, 0.0f, -1.0f});
    step();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"begin floor", "begin box", "begin floor", "enter zone"}));
}

} // namespace
