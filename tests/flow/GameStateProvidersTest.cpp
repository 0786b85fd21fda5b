/*
 * Checks how providers turn flags and identifiers into worlds, scores, items and settings, and how
 * condition modules compare the values they are led to. The components sit on one object that
 * outlives scene loads, and tests change their fields between calls, since each call looks things
 * up afresh. A failed lookup shows in one of two ways, which the tests keep apart: a null result,
 * for worlds and scores with a logged message, or an exception.
 */
#include "flow/FlowFixture.h"

#include "flow/GameSettings.h"
#include "flow/condition/BalanceConditionModule.h"
#include "flow/condition/GameSettingConditionModule.h"
#include "flow/provider/GameSettingProvider.h"
#include "flow/provider/ScoreProvider.h"
#include "flow/provider/VirtualItemProvider.h"
#include "flow/provider/WorldProvider.h"
#include "flow/provider/WorldScoreProvider.h"
#include "platform/Errors.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace FlowTesting {
namespace {

using Tessaro::GameSettings;
using Tessaro::Condition::BalanceConditionModule;
using Tessaro::Condition::GameSettingConditionModule;
using Tessaro::Provider::GameSettingProvider;
using Tessaro::Provider::ScoreProvider;
using Tessaro::Provider::VirtualItemProvider;
using Tessaro::Provider::WorldProvider;
using Tessaro::Provider::WorldScoreProvider;

// Providers and conditions on an object that survives the scene loads of a test.
class GameStateProvidersTest : public FlowTest {
protected:
    // Null until SetUp has run; add() dereferences it without a check.
    Platform::SceneObject* holder = nullptr;

    void SetUp() override {
        FlowTest::SetUp();
        controller();
        holder = &object("State");
        holder->markSurvivesLoads();
    }
    // Each call adds a further component to the same object, so several providers of one type
    // exist side by side.
    template <class T>
    T& add() {
        return holder->addComponent<T>();
    }
    // Sets all three flags explicitly because currentLevel is on by default and would otherwise
    // hide the other flags and the identifier.
    WorldProvider& worldProvider(bool currentLevel, bool nextLevel, bool currentWorld, const std::string& id = "") {
        auto& provider = add<WorldProvider>();
        provider.currentLevel = currentLevel;
        provider.nextLevel = nextLevel;
        provider.currentWorld = currentWorld;
        provider.worldID = id;
        return provider;
    }
    // Turns a null world into "none", so that a failed lookup can be compared and printed like any
    // identifier.
    static std::string identifier(const S::World* world) { return world ? world->identifier() : "none"; }
};

// Asks the same providers twice: in the menu, where only the fixed world is found, and in a level,
// where the flags find something.
TEST_F(GameStateProvidersTest, WorldProviderTakesTheFirstSetFlagAndSaysWhenItFindsNothing) {
    WorldProvider& byDefault = add<WorldProvider>();
    WorldProvider& next = worldProvider(false, true, false);
    WorldProvider& world = worldProvider(false, false, true);
    WorldProvider& fixed = worldProvider(false, false, false, "World_0");
    WorldProvider& levelWins = worldProvider(true, true, true, "World_0");
    WorldProvider& unknown = worldProvider(false, false, false, "World_9");
    ASSERT_TRUE(byDefault.currentLevel) << "the construction default";

    // Created before the lookups and at debug level, since the messages are logged while getWorld
    // runs.
    TestSupport::LogCapture log(spdlog::level::debug);
    load("Menu");
    EXPECT_EQ(identifier(byDefault.getWorld()), "none");
    EXPECT_EQ(identifier(next.getWorld()), "none");
    EXPECT_EQ(identifier(world.getWorld()), "none") << "no world has been current yet";
    EXPECT_EQ(identifier(fixed.getWorld()), "World_0") << "a fixed world is found in any scene";
    EXPECT_EQ(identifier(unknown.getWorld()), "none");
    EXPECT_TRUE(log.any("Current Level can't be found."));
    EXPECT_TRUE(log.any("Next Level can't be found"));
    EXPECT_TRUE(log.any("Current World can't be found"));
    EXPECT_TRUE(log.any("World with ID: World_9  can't be found."));

    // Levels are unlocked up to index 3 only, yet the next-level provider still has to name
    // Level_0_4.
    unlockUpTo(3);
    load("Level_0_3");
    EXPECT_EQ(identifier(byDefault.getWorld()), "Level_0_3");
    EXPECT_EQ(identifier(next.getWorld()), "Level_0_4");
    EXPECT_EQ(identifier(world.getWorld()), "World_0");
    // All flags and an identifier are set on this provider; getting the level shows that
    // currentLevel is considered before the rest.
    EXPECT_EQ(identifier(levelWins.getWorld()), "Level_0_3");

    EXPECT_TRUE(byDefault.names(&level(3)));
    EXPECT_FALSE(byDefault.names(&level(4)));
    EXPECT_FALSE(byDefault.names(nullptr));
    // This provider finds no world, and a null result must not count as a match for a real one.
    EXPECT_FALSE(unknown.names(store().findWorld("World_0"))) << "nothing provided names nothing";
}

// Covers lookup by identifier over all scores and lookup within one world, the latter by contained
// text, by position or by exact identifier.
TEST_F(GameStateProvidersTest, ScoreProvidersFindScoresByIdentifierOrInTheirWorld) {
    TestSupport::LogCapture log(spdlog::level::debug);
    auto& byID = add<ScoreProvider>();
    byID.scoreID = GameModel::createLevelMagicCubeScoreID(0, 2);
    EXPECT_EQ(byID.getScore(), &magicCubeScore(2));
    byID.scoreID = "no_such_score";
    EXPECT_EQ(byID.getScore(), nullptr);
    EXPECT_TRUE(log.any("Score with ID: no_such_score can't be found."));

    WorldProvider& levelTwo = worldProvider(false, false, false, "Level_0_2");
    auto& inWorld = add<WorldScoreProvider>();
    // The reference is followed on each call, which is why changing levelTwo's identifier at the
    // end changes the result.
    inWorld.worldProvider = Platform::Ref<WorldProvider>(&levelTwo);
    ASSERT_TRUE(inWorld.isContainment) << "the construction default";
    inWorld.scoreID = "magic_cube";
    EXPECT_EQ(inWorld.getScore(), &magicCubeScore(2)) << "the first score containing the text";
    inWorld.scoreID = "";
    EXPECT_EQ(inWorld.getScore(), &coinScore(2)) << "every identifier contains the empty text";
    inWorld.scoreID = "gems";
    EXPECT_EQ(inWorld.getScore(), nullptr);
    EXPECT_TRUE(log.any("Score with ID: gems can't be found in World: Level_0_2."));

    // The identifier is still "gems", which has just matched nothing, so the score returned can
    // only come from this flag.
    inWorld.first = true;
    EXPECT_EQ(inWorld.getScore(), &coinScore(2)) << "first wins over the identifier";

    inWorld.first = false;
    inWorld.isContainment = false;
    inWorld.scoreID = GameModel::createLevelMagicCubeScoreID(0, 2);
    EXPECT_EQ(inWorld.getScore(), &magicCubeScore(2));
    // An exact identifier that the world lacks throws, whereas a contained text without a match
    // returned null above.
    inWorld.scoreID = GameModel::createLevelMagicCubeScoreID(0, 3);
    EXPECT_THROW(inWorld.getScore(), Platform::KeyNotFoundException) << "an exact identifier of another level";

    // The identifier that has just thrown is still set. Getting null now shows that a missing
    // world is handled before the identifier is looked up.
    levelTwo.worldID = "World_9";
    EXPECT_EQ(inWorld.getScore(), nullptr) << "no world, no score";
    EXPECT_TRUE(log.any("in World: null."));
}

// Runs combinations of the three comparison flags over several balances, then checks the two ways
// the item can be missing.
TEST_F(GameStateProvidersTest, BalanceConditionComparesTheItemsBalance) {
    auto& reviveItem = add<VirtualItemProvider>();
    reviveItem.itemID = GameStoreAssets::REVIVE_ID;
    auto& condition = add<BalanceConditionModule>();
    condition.itemProvider = Platform::Ref<VirtualItemProvider>(&reviveItem);
    struct Case {
        int balance;
        float value;
        bool equals, greater, less, fulfilled;
    };
    // The condition holds if at least one set flag applies: 0 against 0 passes with equals and
    // greater, 6 against 5 fails with equals and less, and 5 against 5 without flags fails.
    const Case table[] = {
        {1, 0, false, true, false, true},   {0, 0, false, true, false, false}, {0, 0, true, true, false, true},
        {3, 5, false, false, true, true},   {5, 5, false, false, true, false}, {5, 5, true, false, false, true},
        {5, 5, false, false, false, false}, {6, 5, true, false, true, false},
    };
    for (const Case& c : table) {
        // Takes away the whole present balance before giving the row's amount, so the balance is
        // exactly that of the row.
        store().take(GameStoreAssets::REVIVE_ID, revives());
        store().give(GameStoreAssets::REVIVE_ID, c.balance);
        condition.value = c.value;
        condition.equalsValue = c.equals;
        condition.greaterThanValue = c.greater;
        condition.lessThanValue = c.less;
        EXPECT_EQ(condition.isConditionFulfilled(), c.fulfilled)
            << c.balance << " against " << c.value << " " << c.equals << c.greater << c.less;
    }

    reviveItem.itemID = "no_such_item";
    EXPECT_THROW(condition.isConditionFulfilled(), Platform::KeyNotFoundException);
    // An empty provider reference gives a different exception from an item identifier that is not
    // found.
    condition.itemProvider = {};
    EXPECT_THROW(condition.isConditionFulfilled(), Platform::MissingReferenceException);
}

TEST_F(GameStateProvidersTest, SettingConditionComparesNumbersAsNumbersAndOtherTextsAsText) {
    auto& settingProvider = add<GameSettingProvider>();
    // Has to come before the settings component is added, because it checks the error raised while
    // there is none.
    EXPECT_THROW(settingProvider.getSettingValue(), Platform::InvalidOperationException) << "no settings loaded";
    GameSettings& settings = add<GameSettings>();
    ASSERT_EQ(GameSettings::getInstance(), &settings);

    auto& condition = add<GameSettingConditionModule>();
    condition.settingProvider = Platform::Ref<GameSettingProvider>(&settingProvider);
    // Sets the key, the value and all three flags on each call, so no comparison inherits anything
    // from the one before.
    auto fulfilled = [&](const std::string& key, const std::string& value, bool equals, bool greater, bool less) {
        settingProvider.key = key;
        condition.value = value;
        condition.equalsValue = equals;
        condition.greaterThanValue = greater;
        condition.lessThanValue = less;
        return condition.isConditionFulfilled();
    };
    settings.setMasterVolume(-10);
    EXPECT_FALSE(fulfilled(GameSettings::MASTER_VOLUME_KEY, "0", false, true, false));
    EXPECT_TRUE(fulfilled(GameSettings::MASTER_VOLUME_KEY, "0", false, false, true));
    // The two numbers are equal although "-10.0" carries a decimal part, so a comparison of texts
    // could fail here.
    EXPECT_TRUE(fulfilled(GameSettings::MASTER_VOLUME_KEY, "-10.0", true, false, false)) << "as numbers, not texts";
    settings.setMasterVolume(5);
    EXPECT_TRUE(fulfilled(GameSettings::MASTER_VOLUME_KEY, "0", false, true, false));

    settings.setAntialiasing(true);
    EXPECT_TRUE(fulfilled(GameSettings::ANTI_ALIASING_KEY, "True", true, false, false));
    // For texts that are not numbers, greater and less are never fulfilled, even when the texts
    // differ as in the volume check below.
    EXPECT_FALSE(fulfilled(GameSettings::ANTI_ALIASING_KEY, "True", false, true, true)) << "texts only equal";
    EXPECT_FALSE(fulfilled(GameSettings::ANTI_ALIASING_KEY, "true", true, false, false)) << "case counts";
    settings.setAntialiasing(false);
    EXPECT_FALSE(fulfilled(GameSettings::ANTI_ALIASING_KEY, "True", true, false, false));
    // One side is a number and the other is not, so they are compared as texts; these differ, and
    // the two order flags do not help.
    EXPECT_FALSE(fulfilled(GameSettings::MASTER_VOLUME_KEY, "loud", true, true, true));

    EXPECT_TRUE(fulfilled("no_such_key", "", true, false, false)) << "two absent texts are the same";
    EXPECT_FALSE(fulfilled("no_such_key", "", false, true, true));
}

} // namespace
} // namespace FlowTesting
