/*
 * Puts a coin into a scene and checks which touches collect it and count into the level's
 * temporary coin score. The physics tests add the physics world first, start the controller, load
 * the level and only then build the coin, because a pick-up counts only while a level is under
 * way. The last test needs none of that and looks at the errors the engine reports.
 */
#include "flow/FlowFixture.h"

#include "elements/CoinInteractor.h"
#include "elements/LevelScoreCollectable.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "player/move/RigidbodyMoveController.h"
#include "support/Boxes.h"

using namespace FlowTesting;
using namespace Platform;

namespace {

class CoinTest : public FlowTest {
protected:
    // A coin at the origin of Level_0_0, with the real physics.
    Tessaro::Game::Coin& coin(bool withScore = true) {
        SceneObject& made = engine.createObject("coin");
        // The object stays switched off while it is assembled, so that the coin does not start
        // before its adapter and interactor are beside it.
        made.setActive(false);
        Collider& volume = made.addComponent<Collider>();
        volume.setTrigger(true);
        volume.setSize({0.5f, 0.5f, 0.5f});
        auto& piece = made.addComponent<Tessaro::Game::Coin>();
        if (withScore) {
            made.addComponent<Tessaro::Game::LevelScoreCollectable>();
        }
        made.addComponent<Tessaro::Game::CoinInteractor>();
        made.setActive(true);
        return piece;
    }
    Collider& solid(const std::string& name, bool trigger) {
        return TestSupport::box(engine, name, {0, 3, 0}, {.trigger = trigger});
    }
};

TEST_F(CoinTest, ACollectorCollectsOnceAndTheLevelCountsOne) {
    engine.addSystem<PhysicsWorld>();
    controller();
    load("Level_0_0");
    Tessaro::Game::Coin& piece = coin();
    frame();
    PlayerController& collector = *player();
    // Both of the character's colliders enter: two trigger entries, one collection.
    collector.moveController->Rigidbody()->setPosition({0, 0.2f, 0});
    frames(3, 0.02f);
    EXPECT_TRUE(piece.Collected());
    EXPECT_EQ(coinScore(0).tempScore(), 1.0);
}

TEST_F(CoinTest, TriggerVolumesAndStrangersDoNotCollect) {
    engine.addSystem<PhysicsWorld>();
    controller();
    load("Level_0_0");
    // The level's character is built at the origin, where the coin goes. It is moved away so that
    // only the two boxes below can touch the coin.
    player()->sceneObject().transform().setPosition({20, 0, 20});
    Tessaro::Game::Coin& piece = coin();
    frame();
    Collider& volume = solid("button volume", true);
    volume.transform().setPosition({0, 0, 0});
    Collider& stranger = solid("rock", false); // no level element: no collector
    stranger.transform().setPosition({0, 0.1f, 0});
    frames(3, 0.02f);
    EXPECT_FALSE(piece.Collected());
    EXPECT_EQ(coinScore(0).tempScore(), 0.0);
}

TEST_F(CoinTest, ACoinWithoutItsScoreAdapterFailsBeforeItsFirstFrame) {
    coin(false);
    frame();
    ASSERT_FALSE(engine.reportedErrors().empty());
    EXPECT_EQ(engine.reportedErrors().back(),
              "MissingComponentException: Coin: Adapter ScoreCollectable is required by Coin but is missing");
}

} // namespace
