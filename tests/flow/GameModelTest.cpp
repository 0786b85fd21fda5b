/*
 * Checks the game model at three depths: the identifier strings it builds and parses, the world
 * tree it creates in memory, and what it does to a saved progress store. The identifier and tree
 * tests work without a store. The store tests share a fixture that opens saves in a temporary
 * folder; GameModel::getInstance() then binds the model to the open store and hands out the
 * starting goods, so it has to be called before balances or levels are examined. A later run is
 * played by closing the saves, opening them on the same folder and calling getInstance() again.
 */
#include "flow/FlowFixture.h"

#include "flow/LevelScoreCollectableTypes.h"
#include "platform/Errors.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

namespace FlowTesting {
namespace {

using Tessaro::Game::LevelScoreCollectableTypes;
using Tessaro::Game::LevelScoreCollectableTypesExtension;

const std::string BLUE_KEY = GameStoreAssets::BLUE_KEY_LEVEL_EQUIPPABLE_ID;
const std::string RED_KEY = GameStoreAssets::RED_KEY_LEVEL_EQUIPPABLE_ID;
const std::string AMMO = GameStoreAssets::CANNON_AMMUNITION_ID;
const std::string PELKO = GameStoreAssets::PELKO_CHARACTER_ID;

TEST(GameModelIdentifiers, FollowTheScheme) {
    // The expected side is literal text, so a change to the scheme cannot pass by altering both
    // sides at once. The last row shows the wrap: level index 3 leads to 4, but 9, the last of
    // ten, leads back to 0 in the same world.
    const std::pair<std::string, std::string> cases[] = {
        {GameModel::createWorldID(0), "World_0"},
        {GameModel::createLevelID(0, 3), "Level_0_3"},
        {GameModel::createLevelID(12, 10), "Level_12_10"},
        {GameModel::createLevelGateID(0, 3), "Level_0_3_gate_ID"},
        {GameModel::createLevelCoinScoreID(0, 3), "Level_0_3_level_coin_score_ID"},
        {GameModel::createLevelMagicCubeScoreID(0, 3), "Level_0_3_level_magic_cube_score_ID"},
        {GameModel::getNextDefaultLevelID(0, 0), "Level_0_1"},
        {GameModel::getNextDefaultLevelID(0, 3), "Level_0_4"},
        {GameModel::getNextDefaultLevelID(0, 9), "Level_0_0"},
    };
    for (const auto& [made, expected] : cases) {
        EXPECT_EQ(made, expected);
    }
}

TEST(GameModelIdentifiers, ParsersReadTheIndicesBack) {
    // A two-digit world index shows that the whole number between the underscores is read, not
    // just one digit. The last two checks are round trips through createLevelID.
    EXPECT_EQ(GameModel::getWorldIndexFromLevelID("Level_12_7"), 12);
    EXPECT_EQ(GameModel::getLevelIndexFromLevelID("Level_12_7"), 7);
    EXPECT_EQ(GameModel::getWorldIndexFromWorldID("World_4"), 4);
    EXPECT_EQ(GameModel::getWorldIndexFromLevelID(GameModel::createLevelID(3, 9)), 3);
    EXPECT_EQ(GameModel::getLevelIndexFromLevelID(GameModel::createLevelID(3, 9)), 9);
}

TEST(GameModelIdentifiers, TextThatHoldsNoIndexIsAFormatError) {
    // Pointers to the parsers let one table drive all three. The rows cover an empty index,
    // letters in place of or after the digits, a number too large for a 32-bit int, a blank before
    // the digit that a lenient conversion would skip, and text without an underscore.
    const std::pair<int (*)(const std::string&), std::string> cases[] = {
        {&GameModel::getWorldIndexFromLevelID, "World_4"}, // one "_": nothing between first and last
        {&GameModel::getWorldIndexFromLevelID, "Level_x_3"},
        {&GameModel::getLevelIndexFromLevelID, "Level_0_"},
        {&GameModel::getLevelIndexFromLevelID, "Level_0_3a"},
        {&GameModel::getLevelIndexFromLevelID, "Level_0_99999999999"},
        {&GameModel::getWorldIndexFromWorldID, "World"},
        {&GameModel::getWorldIndexFromWorldID, "World_ 4"},
        {&GameModel::getWorldIndexFromWorldID, "Menu"},
    };
    for (const auto& [parse, text] : cases) {
        // Caught by hand instead of with EXPECT_THROW because the message is checked too: rfind
        // with position 0 returns 0 only when the text begins with the prefix.
        try {
            parse(text);
            ADD_FAILURE() << text << " parsed";
        } catch (const Platform::FormatException& error) {
            EXPECT_EQ(std::string(error.what()).rfind("GameModel: ", 0), 0u) << error.what();
        }
    }
}

TEST(GameModelTree, OneWorldOfTenLevelsWithScoreClonesParMarksAndGates) {
    // A model of its own, not the shared instance: building the tree needs no open saves.
    GameModel model;
    const auto root = model.createRootWorld();
    EXPECT_EQ(root->identifier(), "root_World_ID");
    ASSERT_EQ(root->worlds().size(), 1u);
    const S::World& world = *root->worlds()[0];
    EXPECT_EQ(world.identifier(), "World_0");
    EXPECT_EQ(world.gate(), nullptr);
    // ASSERT, not EXPECT, because the loop indexes ten entries and must not run on a shorter list.
    ASSERT_EQ(world.worlds().size(), 10u);
    for (int l = 0; l < 10; ++l) {
        SCOPED_TRACE(l);
        const S::World& level = *world.worlds()[l];
        EXPECT_TRUE(level.isLevel());
        EXPECT_EQ(level.identifier(), GameModel::createLevelID(0, l));
        // The order is part of what is checked: coin first, magic cube second, par last.
        ASSERT_EQ(level.scores().size(), 3u);
        const S::Score& coin = *level.scores()[0];
        const S::Score& cube = *level.scores()[1];
        const S::Score& par = *level.scores()[2];
        EXPECT_EQ(par.identifier(), GameModel::createLevelParScoreID(0, l));
        EXPECT_EQ(par.boundItemIdentifier(), std::nullopt) << "a mark, never paid out";
        EXPECT_TRUE(par.higherIsBetter()) << "so a completion over par keeps an earlier mark";
        EXPECT_EQ(coin.identifier(), GameModel::createLevelCoinScoreID(0, l));
        EXPECT_EQ(coin.name(), "Level Coin Score");
        EXPECT_EQ(coin.boundItemIdentifier(), "coins_currency_id");
        EXPECT_TRUE(coin.higherIsBetter());
        EXPECT_EQ(cube.identifier(), GameModel::createLevelMagicCubeScoreID(0, l));
        EXPECT_EQ(cube.name(), "Level Magic Cube Score");
        EXPECT_EQ(cube.boundItemIdentifier(), "magic_cube_currency_id");
        EXPECT_TRUE(cube.higherIsBetter());
        // The first level has no gate, so there is a way into the chain. Each later gate names the
        // level just before it: the gate of Level_0_3 points at Level_0_2.
        if (l == 0) {
            EXPECT_EQ(level.gate(), nullptr);
        } else {
            ASSERT_NE(level.gate(), nullptr);
            EXPECT_EQ(level.gate()->identifier(), GameModel::createLevelGateID(0, l));
            EXPECT_EQ(level.gate()->worldIdentifier(), GameModel::createLevelID(0, l - 1));
        }
    }
}

TEST(GameModelTree, CoinScoreIsFoundByItsPatternNeverTheMagicCubeScore) {
    GameModel model;
    const auto root = model.createRootWorld();
    const S::World& level = *root->worlds()[0]->worlds()[3];
    // The level holds three scores, and the coin score is picked by the pattern contained in its
    // identifier: "level_coin_score_ID" occurs in "Level_0_3_level_coin_score_ID" but not in the
    // magic cube or par identifiers.
    const S::Score* coin = LevelScoreCollectableTypesExtension::getScore(LevelScoreCollectableTypes::COIN, level);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->identifier(), "Level_0_3_level_coin_score_ID");
    EXPECT_EQ(LevelScoreCollectableTypesExtension::getName(LevelScoreCollectableTypes::COIN), "COIN");
    EXPECT_EQ(LevelScoreCollectableTypesExtension::getScoreIDPattern(LevelScoreCollectableTypes::COIN),
              "level_coin_score_ID");

    // A value outside the enumeration has no pattern, and an empty pattern must not match every score.
    const auto unknown = static_cast<LevelScoreCollectableTypes>(4);
    // With no name to give, the number itself is returned as text.
    EXPECT_EQ(LevelScoreCollectableTypesExtension::getName(unknown), "4");
    EXPECT_EQ(LevelScoreCollectableTypesExtension::getScoreIDPattern(unknown), "");
    EXPECT_EQ(LevelScoreCollectableTypesExtension::getScore(unknown, level), nullptr);
}

// The model on a fresh data folder; reopen() starts a later run on the same folder.
class GameModelTest : public ::testing::Test {
protected:
    // Declared before saves because the initialiser of saves uses its path, and because members
    // are destroyed in reverse order, which closes the saves before the folder object goes.
    TestSupport::TempDir dir{"model"};
    std::unique_ptr<Platform::Saves> saves = std::make_unique<Platform::Saves>(dir.path());

    // Fetched from the current saves on each call. A reference kept from before reopen() would
    // point into a destroyed object.
    S::ProgressStore& store() { return saves->progress(); }
    void reopen() {
        // The old saves are closed first; assigning directly would open the folder a second time
        // while the first object still held it.
        saves.reset();
        saves = std::make_unique<Platform::Saves>(dir.path());
    }
    // The lookup result is dereferenced at once, so getInstance() must have run and l must be from
    // 0 to 9.
    S::Level& level(int l) { return *store().findLevel(GameModel::createLevelID(0, l)); }
};

TEST_F(GameModelTest, FirstRunGrantsTheCharacterRevivesAndKeys) {
    GameModel& model = GameModel::getInstance();
    // Compares addresses: the store works on the model's own tree, not on an equal copy.
    EXPECT_EQ(store().rootWorld(), model.rootWorld.get());
    EXPECT_EQ(store().catalogueVersion(), 6);
    EXPECT_EQ(store().balance(PELKO), 1);
    EXPECT_TRUE(store().isEquipped(PELKO));
    EXPECT_EQ(store().balance(GameStoreAssets::REVIVE_ID), 5);
    for (const auto& key : {BLUE_KEY, RED_KEY}) {
        EXPECT_EQ(store().balance(key), 1) << key;
        EXPECT_FALSE(store().isEquipped(key)) << key;
    }
    EXPECT_EQ(store().balance(AMMO), 0);
    EXPECT_EQ(store().balance(GameStoreAssets::COIN_CURRENCY_ID), 0);

    // A second call on the same store returns the same object and leaves 5 revives, not 10.
    EXPECT_EQ(&GameModel::getInstance(), &model);
    EXPECT_EQ(store().balance(GameStoreAssets::REVIVE_ID), 5) << "the same store is not initialised twice";
}

TEST_F(GameModelTest, LaterRunGrantsNoCharacterNorRevivesAndTopsKeysUpToOne) {
    GameModel::getInstance();
    // Leaves a state that differs from a first run in every respect checked below: 3 revives, no
    // blue key, the red key equipped and 4 ammunition.
    store().take(GameStoreAssets::REVIVE_ID, 2);
    store().take(BLUE_KEY, 1);
    store().equip(RED_KEY);
    store().give(AMMO, 4);

    reopen();
    GameModel& model = GameModel::getInstance();
    // The model outlives the saves, so it has to notice the new store and bind to it.
    EXPECT_EQ(store().rootWorld(), model.rootWorld.get()) << "bound to the reopened store";
    EXPECT_EQ(store().balance(PELKO), 1);
    EXPECT_TRUE(store().isEquipped(PELKO));
    EXPECT_EQ(store().balance(GameStoreAssets::REVIVE_ID), 3);
    EXPECT_EQ(store().balance(BLUE_KEY), 1) << "raised from 0";
    EXPECT_EQ(store().balance(RED_KEY), 1) << "already 1, left at 1";
    EXPECT_FALSE(store().isEquipped(RED_KEY));
    EXPECT_EQ(store().balance(AMMO), 0);
}

// A start cut short while granting: the first run's goods are committed together or not at all.
TEST_F(GameModelTest, FirstRunGrantInterruptedAtTheRevivesIsMadeWholeOnTheNextStart) {
    saves.reset();
    {
        // Works because the fixture has already opened the saves once, so the database and its
        // balances table exist. The saves are closed above so that this connection has the file to
        // itself.
        SQLite::Database side(dir.path() / "progress.db", SQLite::OPEN_READWRITE);
        // The trigger makes the database refuse the row for the revives, which breaks the grant
        // partway through.
        side.exec("CREATE TRIGGER refuse BEFORE INSERT ON balances WHEN NEW.item_id = '" + GameStoreAssets::REVIVE_ID +
                  "' BEGIN SELECT RAISE(ABORT, 'killed'); END");
    }
    saves = std::make_unique<Platform::Saves>(dir.path());
    EXPECT_THROW(GameModel::getInstance(), std::runtime_error);
    {
        SQLite::Database side(dir.path() / "progress.db", SQLite::OPEN_READWRITE);
        side.exec("DROP TRIGGER refuse");
    }
    // Starts again with a new store object, so only what reached the disk counts.
    reopen();
    GameModel::getInstance();
    // Goods committed one by one could leave the character without the revives; all of them have
    // to be there now.
    EXPECT_EQ(store().balance(PELKO), 1);
    EXPECT_TRUE(store().isEquipped(PELKO));
    EXPECT_EQ(store().balance(GameStoreAssets::REVIVE_ID), 5);
}

// Saves written before the grant was recorded: what they hold decides, and nothing is given twice.
TEST_F(GameModelTest, SavesFromBeforeTheGrantMarkerAreNeverGrantedAgain) {
    GameModel::getInstance();
    // Spending all five makes the balance 0, the value a player who never got any would also have.
    store().take(GameStoreAssets::REVIVE_ID, 5);
    // The next start on saves changed behind the game's back.
    auto startAfter = [&](const std::string& sql) {
        // Closing first puts the edit between two runs. The inner braces end the side connection
        // before the saves open again.
        saves.reset();
        {
            SQLite::Database db(dir.path() / "progress.db", SQLite::OPEN_READWRITE);
            db.exec(sql);
        }
        saves = std::make_unique<Platform::Saves>(dir.path());
        GameModel::getInstance();
    };
    startAfter("DELETE FROM meta WHERE key LIKE 'grant%'");
    EXPECT_EQ(store().balance(PELKO), 1);
    EXPECT_EQ(store().balance(GameStoreAssets::REVIVE_ID), 0) << "spent by the player, not granted again";

    // The character owned but not equipped (an older start cut short after giving it): equipped,
    // not given a second time.
    startAfter("DELETE FROM meta WHERE key LIKE 'grant%'; DELETE FROM equipped");
    EXPECT_EQ(store().balance(PELKO), 1);
    EXPECT_TRUE(store().isEquipped(PELKO));

    // Once granted, a character that is not equipped is equipped again, and nothing else is given.
    const int revives = store().balance(GameStoreAssets::REVIVE_ID);
    // The balance is compared with the one read just before, so the check does not depend on what
    // the earlier starts left.
    startAfter("DELETE FROM equipped");
    EXPECT_EQ(store().balance(PELKO), 1);
    EXPECT_TRUE(store().isEquipped(PELKO));
    EXPECT_EQ(store().balance(GameStoreAssets::REVIVE_ID), revives);
    store().take(GameStoreAssets::REVIVE_ID, revives);
    reopen();
    GameModel::getInstance();
    EXPECT_EQ(store().balance(GameStoreAssets::REVIVE_ID), 0) << "a balance of 0 is no reason to grant";
}

TEST_F(GameModelTest, EachLevelOpensOnceTheOneBeforeIsCompleted) {
    GameModel::getInstance();
    EXPECT_TRUE(level(0).canStart());
    EXPECT_FALSE(level(1).canStart());
    // A closed level refuses through the return value, without throwing.
    EXPECT_FALSE(level(1).start());
    ASSERT_TRUE(level(0).start());
    // Ending with false closes the run as failed, after which the same level can be started again.
    ASSERT_TRUE(level(0).end(false));
    EXPECT_FALSE(level(1).canStart()) << "a failed level opens nothing";
    ASSERT_TRUE(level(0).start());
    ASSERT_TRUE(level(0).end(true));
    EXPECT_TRUE(level(1).canStart());
    // Completing one level opens only the next one, not the rest of the chain.
    EXPECT_FALSE(level(2).canStart());
}

TEST_F(GameModelTest, StartingALevelUnequipsTheKeysAndTakesTheAmmunitionButResumingDoesNot) {
    GameModel::getInstance();
    store().equip(BLUE_KEY);
    store().equip(RED_KEY);
    store().give(AMMO, 3);
    ASSERT_TRUE(level(0).start());
    EXPECT_FALSE(store().isEquipped(BLUE_KEY));
    EXPECT_FALSE(store().isEquipped(RED_KEY));
    EXPECT_EQ(store().balance(AMMO), 0);
    EXPECT_EQ(store().balance(BLUE_KEY), 1) << "keys stay owned";

    // A paused level is resumed by the same start() call, so the model has to tell the two apart.
    // What was equipped and given during the pause must survive: the blue key stays on and the 2
    // ammunition remain.
    ASSERT_TRUE(level(0).pause());
    store().equip(BLUE_KEY);
    store().give(AMMO, 2);
    ASSERT_TRUE(level(0).start());
    EXPECT_TRUE(store().isEquipped(BLUE_KEY));
    EXPECT_EQ(store().balance(AMMO), 2);
}

TEST_F(GameModelTest, ResetsActOnTheOpenStore) {
    GameModel& model = GameModel::getInstance();
    store().equip(BLUE_KEY);
    store().give(AMMO, 5);
    // Called directly with no level started, to show that the resets themselves act on the store,
    // apart from the level start that triggers them above.
    model.unEquipLevelEquippables();
    model.takeLevelCollectables();
    EXPECT_FALSE(store().isEquipped(BLUE_KEY));
    EXPECT_EQ(store().balance(AMMO), 0);
}

} // namespace
} // namespace FlowTesting
