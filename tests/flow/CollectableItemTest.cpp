#include "flow/FlowFixture.h"

#include "elements/CannonAmmunitionInteractor.h"
#include "elements/KeyInteractor.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/Boxes.h"

using namespace FlowTesting;
using namespace Platform;
using namespace Tessaro::Game;

namespace {

// Collects ammunition and keys, and remembers what it was told.
class Collector : public Tessaro::LevelElement,
                  public Tessaro::ICannonAmmunitionCollector,
                  public Tessaro::IKeyCollector {
public:
    int told = 0;
    bool onInteractionStart(Tessaro::ILevelElement&) override { return true; }
    void onInteractionEnd(Tessaro::ILevelElement&) override {}
    void onCannonAmmunitionCollected(CannonAmmunition&) override { ++told; }
};

class CollectableItemTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine.addSystem<PhysicsWorld>();
    }
    template <class TPiece, class TAdapter, class TInteractor>
    TPiece& piece(const std::string& name, bool withAdapter, TAdapter** adapter = nullptr) {
        SceneObject& made = object(name);
        made.setActive(false);
        made.addComponent<Collider>().setTrigger(true);
        auto& element = made.addComponent<TPiece>();
        if (withAdapter) {
            auto& added = made.addComponent<TAdapter>();
            if (adapter) {
                *adapter = &added;
            }
        }
        made.addComponent<TInteractor>();
        made.setActive(true);
        return element;
    }
    Key& key(LevelEquippableTypes type = LevelEquippableTypes::BLUE_KEY) {
        LevelEquippable* adapter = nullptr;
        Key& made = piece<Key, LevelEquippable, KeyInteractor>("key", true, &adapter);
        adapter->type = type;
        return made;
    }
    CannonAmmunition& ammunition() {
        return piece<CannonAmmunition, LevelCollectableItem, CannonAmmunitionInteractor>("ammunition", true);
    }
    // A collector body that falls into the piece at the origin from just above.
    Collector& collectorAbove(bool trigger = false) {
        return TestSupport::bodyBox(engine, "collector", {0, 1.2f, 0}, {.trigger = trigger})
            .sceneObject()
            .addComponent<Collector>();
    }
    int balance(const std::string& id) { return store().balance(id); }
};

TEST_F(CollectableItemTest, CollectingAKeyEquipsItOnceAndKeepsItsBalance) {
    controller();
    Key& made = key(LevelEquippableTypes::RED_KEY);
    frame();
    EXPECT_FALSE(store().isEquipped(GameStoreAssets::RED_KEY_LEVEL_EQUIPPABLE_ID));
    made.collect();
    EXPECT_TRUE(store().isEquipped(GameStoreAssets::RED_KEY_LEVEL_EQUIPPABLE_ID));
    EXPECT_FALSE(store().isEquipped(GameStoreAssets::BLUE_KEY_LEVEL_EQUIPPABLE_ID));
    made.setCollected(false); // a scene script may re-arm a key
    made.collect();
    EXPECT_TRUE(store().isEquipped(GameStoreAssets::RED_KEY_LEVEL_EQUIPPABLE_ID));
    EXPECT_EQ(balance(GameStoreAssets::RED_KEY_LEVEL_EQUIPPABLE_ID), 1);
}

TEST_F(CollectableItemTest, AKeyCollectorCollectsAKeyEvenThroughATriggerVolume) {
    controller();
    Key& made = key();
    collectorAbove(true);
    frames(30, 0.02f);
    EXPECT_TRUE(made.Collected());
    EXPECT_TRUE(store().isEquipped(GameStoreAssets::BLUE_KEY_LEVEL_EQUIPPABLE_ID));
}

TEST_F(CollectableItemTest, AmmunitionCountsIntoTheStoreAndTheCollectorIsTold) {
    controller();
    CannonAmmunition& made = ammunition();
    Collector& collector = collectorAbove();
    frames(30, 0.02f);
    EXPECT_TRUE(made.Collected());
    EXPECT_EQ(collector.told, 1);
    EXPECT_EQ(balance(GameStoreAssets::CANNON_AMMUNITION_ID), 1);
    // The next level start takes all of it away.
    ASSERT_TRUE(level(0).start());
    EXPECT_EQ(balance(GameStoreAssets::CANNON_AMMUNITION_ID), 0);
}

TEST_F(CollectableItemTest, PiecesWithoutTheirItemAdapterFailBeforeTheirFirstFrame) {
    controller();
    piece<Key, LevelEquippable, KeyInteractor>("key", false);
    frame();
    ASSERT_FALSE(engine.reportedErrors().empty());
    EXPECT_EQ(engine.reportedErrors().back(),
              "MissingComponentException: Key: Adapter LevelEquippable is required by Key but is missing");
    piece<CannonAmmunition, LevelCollectableItem, CannonAmmunitionInteractor>("ammunition", false);
    frame();
    EXPECT_EQ(engine.reportedErrors().back(), "MissingComponentException: CannonAmmunition: Adapter "
                                              "LevelCollectableItem is required by CannonAmmunition but is missing");
}

} // namespace
