#include "flow/FlowFixture.h"

#include "elements/CannonAmmunitionInteractor.h"
#include "elements/Coin.h"
#include "elements/CoinInteractor.h"
#include "elements/CollectionCounter.h"
#include "elements/KeyInteractor.h"
#include "elements/LevelScoreCollectable.h"
#include "elements/MagicCube.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/Boxes.h"

#include <optional>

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
        // Level scenes without a character, so that only the test's collectors collect.
        for (int l = 0; l < GameModel::DEFAULT_LEVEL_COUNT; ++l) {
            engine.scenes().registerScene(GameModel::createLevelID(0, l), [](Scene&) {});
        }
    }
    // Items count only during a play: Level_0_0, running.
    void playLevel0() {
        controller();
        load("Level_0_0");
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
    playLevel0();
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
    playLevel0();
    Key& made = key();
    collectorAbove(true);
    frames(30, 0.02f);
    EXPECT_TRUE(made.Collected());
    EXPECT_TRUE(store().isEquipped(GameStoreAssets::BLUE_KEY_LEVEL_EQUIPPABLE_ID));
}

TEST_F(CollectableItemTest, AmmunitionCountsIntoTheStoreAndTheCollectorIsTold) {
    playLevel0();
    CannonAmmunition& made = ammunition();
    Collector& collector = collectorAbove();
    frames(30, 0.02f);
    EXPECT_TRUE(made.Collected());
    EXPECT_EQ(collector.told, 1);
    EXPECT_EQ(balance(GameStoreAssets::CANNON_AMMUNITION_ID), 1);
    // The next level start takes all of it away.
    load("Level_0_0");
    ASSERT_EQ(level(0).state(), S::LevelState::Running);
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

// Whatever is picked up while no level is under way (on the map, in a level behind a closed gate,
// after the finish while the character runs on, after a failure) reaches nothing: no key, no
// ammunition, no coin or magic cube, neither now nor with a later completion of that level.
struct OutsideAPlay {
    const char* name;
    int level;                    // the level scene loaded, or -1 for none
    std::optional<bool> finished; // the level's finish before the pick-up: completed or not
};

void PrintTo(const OutsideAPlay& c, std::ostream* out) {
    *out << c.name;
}

class OutsideAPlayTest : public CollectableItemTest, public ::testing::WithParamInterface<OutsideAPlay> {
protected:
    // One of every kind of collectable, placed and then picked up.
    void collectOneOfEach() {
        std::vector<Collectable*> pieces{&key(LevelEquippableTypes::RED_KEY), &ammunition(),
                                         &piece<Coin, LevelScoreCollectable, CoinInteractor>("coin", true)};
        SceneObject& cube = object("magic cube");
        auto& counter = cube.addComponent<CollectionCounter>();
        pieces.push_back(&cube.addComponent<MagicCube>());
        connections += pieces.back()->OnCollected().addListener(counter, [&counter] { counter.collectedMagicCube(); });
        frame();
        for (Collectable* piece : pieces) {
            piece->collect();
        }
        frame();
    }
};

TEST_P(OutsideAPlayTest, NothingPickedUpCounts) {
    const OutsideAPlay& c = GetParam();
    GameController& flow = controller();
    const int l = c.level < 0 ? 0 : c.level;
    if (c.level >= 0) {
        load(GameModel::createLevelID(0, c.level));
    }
    if (c.finished) {
        flow.finishCurrentLevel(*c.finished);
    }
    collectOneOfEach();
    EXPECT_FALSE(store().isEquipped(GameStoreAssets::RED_KEY_LEVEL_EQUIPPABLE_ID));
    EXPECT_EQ(balance(GameStoreAssets::CANNON_AMMUNITION_ID), 0);
    EXPECT_EQ(coinScore(l).tempScore(), 0);
    EXPECT_EQ(magicCubeScore(l).tempScore(), 0);

    // The level's next play, once it can start, completed without picking anything up.
    unlockUpTo(l);
    load(GameModel::createLevelID(0, l));
    ASSERT_EQ(level(l).state(), S::LevelState::Running);
    flow.finishCurrentLevel(true);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(balance(GameStoreAssets::MAGIC_CUBE_CURRENCY_ID), 0);
}

INSTANTIATE_TEST_SUITE_P(Situations, OutsideAPlayTest,
                         ::testing::Values(OutsideAPlay{"OnTheMap", -1, std::nullopt},
                                           OutsideAPlay{"InALockedLevel", 5, std::nullopt},
                                           OutsideAPlay{"AfterTheFinish", 0, true},
                                           OutsideAPlay{"AfterAFailure", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
