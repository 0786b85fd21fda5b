/*
 * Kills the character by projectile contact, by a killer component and by a kill volume, and
 * checks what the level flow makes of it. The fixture's three death methods hand the event
 * straight to the character or the component instead of letting physics bring it about. The tests
 * then compare the flow events recorded since a FlowEvents object was made, the level's state and
 * the number of times the killed effect started. Loading, completing or reviving has to come
 * before that recorder is built, so that the expected list holds nothing but the consequences of
 * the death.
 */
#include "flow/FlowFixture.h"

#include "elements/IFireable.h"
#include "library/engine/BehaviourBase.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "player/PlayerKillVolume.h"
#include "player/PlayerKiller.h"

#include <gtest/gtest.h>

#include <functional>

namespace FlowTesting {
namespace {

using Lines = std::vector<std::string>;
using Tessaro::Game::Player::PlayerKiller;
using Tessaro::Game::Player::PlayerKillVolume;

// A fired piece as the character meets it: only what it is matters.
class StubProjectile : public Tessaro::BehaviourBase, public Tessaro::IProjectile {
public:
    Platform::SceneEvent<>& OnFired() override { return fired_; }
    glm::vec3 FireDirection() const override { return {1, 0, 0}; }
    float FireVelocity() const override { return 1; }
    // Nothing is launched and neither event is raised here; the projectile reaches the character
    // solely through the contact that touchProjectile builds.
    void fire(glm::vec3, float) override {}
    Platform::SceneEvent<>& OnImpact() override { return impact_; }
    const Platform::Collision* LastImpactCollision() const override { return nullptr; }

protected:
    std::vector<Platform::Object*> externalAdapterObjects() override { return {}; }
    Platform::SceneObject& adapterSearchRoot() override { return sceneObject(); }

private:
    Platform::SceneEvent<> fired_;
    Platform::SceneEvent<> impact_;
};

class PlayerDeathTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        controller();
        load("Level_0_0");
    }
    // The cast is unchecked, so the loaded character must carry a CountingEffector as its killed
    // effect. The count belongs to that character and adds up over its deaths.
    int effects() { return static_cast<TestSupport::CountingEffector&>(player()->killedEffector.require()).started; }

public: // the ways to die, taken by address in a table
    // Public because each test is a derived class, and C++ does not let a derived class form
    // &PlayerDeathTest::touchProjectile for a protected member. Every call makes a new shot, so
    // calling it twice is two different projectiles hitting.
    void touchProjectile() {
        Platform::SceneObject& shot = scene().createObject("Dirt");
        shot.addComponent<StubProjectile>();
        Platform::Collision touch;
        touch.collider = Platform::Ref<Platform::Collider>(shot.addComponent<Platform::Collider>());
        touch.sceneObject = Platform::Ref<Platform::SceneObject>(shot);
        player()->onContactBegin(touch);
    }
    void killFromTheScene() { scene().createObject("Killer").addComponent<PlayerKiller>().killPlayer(); }
    // One call already enters twice, legs first and then head, so calling it twice delivers four
    // entries to two volumes.
    void fallIntoTheVolume() {
        PlayerKillVolume& volume = scene().createObject("Kill Volume").addComponent<PlayerKillVolume>();
        volume.onTriggerEnter(*player()->legsCollider);
        volume.onTriggerEnter(*player()->headCollider);
    }
};

// Each way kills the character once, with its effect, and ends the level failed once: a
// projectile's touch and its impact come together, and so do the two colliders entering a volume.
TEST_F(PlayerDeathTest, EveryWayToDieKillsOnceAndEndsTheLevelFailed) {
    const std::pair<const char*, void (PlayerDeathTest::*)()> ways[] = {
        {"a projectile's touch", &PlayerDeathTest::touchProjectile},
        {"a killer in the scene", &PlayerDeathTest::killFromTheScene},
        {"the kill volume", &PlayerDeathTest::fallIntoTheVolume},
    };
    for (const auto& [what, die] : ways) {
        SCOPED_TRACE(what);
        // A fresh load gives each way a living character and a running level; the previous pass
        // left both finished.
        load("Level_0_0");
        FlowEvents events(store());
        (this->*die)();
        (this->*die)();
        // Both deaths happen before this frame, so the second one meets a character killed a
        // moment earlier in the same frame.
        frame();
        // The extra parentheses keep the macro from splitting the braced list at its comma.
        EXPECT_EQ(events.take(), (Lines{"ended Level_0_0", "finished Level_0_0 false"}));
        EXPECT_EQ(level(0).state(), S::LevelState::Ended);
        EXPECT_TRUE(player()->isKilled());
        EXPECT_TRUE(player()->isFrozen());
        EXPECT_FALSE(player()->headCollider->enabled());
        EXPECT_EQ(effects(), 1);
    }
}

// Two bodies that are not the character enter: one with a rigid body of its own, and one collider
// with no rigid body at all, which the volume must cope with too.
TEST_F(PlayerDeathTest, TheKillVolumeLetsOtherBodiesFallThrough) {
    Platform::SceneObject& box = scene().createObject("Box");
    box.addComponent<Platform::RigidBody>();
    Platform::Collider& falling = box.addComponent<Platform::Collider>();
    scene().createObject("Kill Volume").addComponent<PlayerKillVolume>().onTriggerEnter(falling);
    scene().createObject("Loose").addComponent<PlayerKillVolume>().onTriggerEnter(
        scene().createObject("Static").addComponent<Platform::Collider>());
    EXPECT_FALSE(player()->isKilled());
    EXPECT_EQ(level(0).state(), S::LevelState::Running);
}

// Finishing a completed level again as failed would overwrite the counts a revive restores.
TEST_F(PlayerDeathTest, ADeathAfterTheLevelIsCompletedLeavesItCompleted) {
    GameController& flow = GameController::getInstance();
    flow.collectedCoin();
    flow.finishCurrentLevel(true);
    FlowEvents events(store());
    // The character still dies here; what must not follow is a second finish, so the event list
    // stays empty and the one coin collected remains the latest score.
    killFromTheScene();
    EXPECT_TRUE(player()->isKilled());
    EXPECT_EQ(events.take(), Lines{});
    EXPECT_EQ(level(0).state(), S::LevelState::Completed);
    EXPECT_EQ(coinScore(0).latestScore(), 1);
}

// A revived character can die again, and the level fails again.
TEST_F(PlayerDeathTest, ARevivedCharacterDiesAgain) {
    GameController& flow = GameController::getInstance();
    fallIntoTheVolume();
    flow.revivePlayer();
    ASSERT_FALSE(player()->isKilled());
    FlowEvents events(store());
    fallIntoTheVolume();
    EXPECT_EQ(events.take(), (Lines{"ended Level_0_0", "finished Level_0_0 false"}));
    // The level is not loaded again between the deaths, so the same character's counter shows 1 +
    // 1.
    EXPECT_EQ(effects(), 2);
    EXPECT_EQ(revives(), 4);
}

} // namespace
} // namespace FlowTesting
