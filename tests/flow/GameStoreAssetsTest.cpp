/*
 * Pins down the contents of the store catalogue, then exercises the component that gives, buys or
 * takes an item. The catalogue tests compare against literal identifiers, so a changed constant is
 * noticed. The later tests share a fixture in which a provider names the item and a modificator
 * applies the first matching rule to it; they set the fields, call modify and read the balances
 * back from the store.
 */
#include "flow/FlowFixture.h"

#include "flow/LevelCollectableTypes.h"
#include "flow/LevelEquippableTypes.h"
#include "flow/modificator/VirtualItemModificator.h"
#include "flow/provider/VirtualItemProvider.h"
#include "platform/Errors.h"
#include "platform/store/InsufficientFundsException.h"

#include <gtest/gtest.h>

namespace FlowTesting {
namespace {

using Tessaro::Game::LevelCollectableTypes;
using Tessaro::Game::LevelCollectableTypesExtension;
using Tessaro::Game::LevelEquippableTypes;
using Tessaro::Game::LevelEquippableTypesExtension;
using Tessaro::Modificator::VirtualItemModificator;
using Tessaro::Provider::VirtualItemProvider;

// Checks the order as well as the contents, since entries are compared by position. The size
// assertions come first because the indexing after them relies on them.
TEST(GameStoreAssets, ListsTheCurrenciesGoodsAndCategoriesInOrder) {
    const GameStoreAssets& catalogue = GameStoreAssets::getInstance();
    EXPECT_EQ(catalogue.GetVersion(), 6);

    const auto currencies = catalogue.GetCurrencies();
    ASSERT_EQ(currencies.size(), 2u);
    EXPECT_EQ(currencies[0]->identifier(), "coins_currency_id");
    EXPECT_EQ(currencies[0]->name(), "Coins");
    EXPECT_EQ(currencies[0]->description(), "Coin Currency");
    EXPECT_EQ(currencies[1]->identifier(), "magic_cube_currency_id");
    EXPECT_EQ(currencies[1]->name(), "Magic Cubes");
    EXPECT_EQ(currencies[1]->description(), "Magic Cubes Currency");

    // The model is compared for equippable goods only; in the other rows it is a filler value.
    struct Expected {
        std::string id, name, description;
        bool equippable;
        S::EquippingModel model;
        int price;
    };
    const Expected goods[] = {
        {"pelko_character_id", "Pelko", "Pelko the brave", true, S::EquippingModel::Category, 1},
        {"revive_id", "Revive", "Revives your Character.", false, S::EquippingModel::Local, 5},
        {"blue_key_id", "Blue Key", "Blue Key", true, S::EquippingModel::Local, 100},
        {"red_key_id", "Red Key", "Red Key", true, S::EquippingModel::Local, 100},
        {"cannon_ammunition_id", "Cannon Ammunition", "Cannon Ammunition", false, S::EquippingModel::Local, 100},
    };
    const auto listed = catalogue.GetGoods();
    ASSERT_EQ(listed.size(), std::size(goods));
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(goods[i].id);
        EXPECT_EQ(listed[i]->identifier(), goods[i].id);
        EXPECT_EQ(listed[i]->name(), goods[i].name);
        EXPECT_EQ(listed[i]->description(), goods[i].description);
        // The concrete type decides the kind of good. Together with the next check, every listed
        // good must be either equippable or single-use, and never both.
        const auto* equippable = dynamic_cast<const S::EquippableGood*>(listed[i].get());
        EXPECT_EQ(equippable != nullptr, goods[i].equippable);
        EXPECT_EQ(dynamic_cast<const S::SingleUseGood*>(listed[i].get()) != nullptr, !goods[i].equippable);
        if (equippable) {
            EXPECT_EQ(equippable->equippingModel(), goods[i].model);
        }
        // An assertion, because the next lines dereference the purchase. Each good is priced in
        // coins.
        ASSERT_TRUE(listed[i]->isPurchasable());
        EXPECT_EQ(listed[i]->purchase()->itemIdentifier(), "coins_currency_id");
        EXPECT_EQ(listed[i]->purchase()->amount(), goods[i].price);
    }

    const auto categories = catalogue.GetCategories();
    ASSERT_EQ(categories.size(), 4u);
    EXPECT_EQ(categories[0]->name(), "General");
    EXPECT_EQ(categories[0]->itemIdentifiers(),
              (std::vector<std::string>{"revive_id", "coins_currency_id", "magic_cube_currency_id"}));
    EXPECT_EQ(categories[1]->name(), "Character");
    EXPECT_EQ(categories[1]->itemIdentifiers(), (std::vector<std::string>{"pelko_character_id"}));
    EXPECT_EQ(categories[2]->name(), "Level Equipable");
    EXPECT_EQ(categories[2]->itemIdentifiers(), (std::vector<std::string>{"blue_key_id", "red_key_id"}));
    EXPECT_EQ(categories[3]->name(), "Level Collectable");
    EXPECT_EQ(categories[3]->itemIdentifiers(), (std::vector<std::string>{"cannon_ammunition_id"}));
}

// Also casts numbers beyond the last enumerator: getName then falls back to the number as text,
// while getItemID returns an empty string instead of throwing.
TEST(GameStoreAssets, ItemTypesNameTheirStoreItems) {
    EXPECT_EQ(LevelEquippableTypesExtension::getName(LevelEquippableTypes::BLUE_KEY), "BLUE_KEY");
    EXPECT_EQ(LevelEquippableTypesExtension::getName(LevelEquippableTypes::RED_KEY), "RED_KEY");
    EXPECT_EQ(LevelEquippableTypesExtension::getItemID(LevelEquippableTypes::BLUE_KEY), "blue_key_id");
    EXPECT_EQ(LevelEquippableTypesExtension::getItemID(LevelEquippableTypes::RED_KEY), "red_key_id");
    EXPECT_EQ(LevelEquippableTypesExtension::getItemID(static_cast<LevelEquippableTypes>(2)), "");
    EXPECT_EQ(LevelEquippableTypesExtension::getName(static_cast<LevelEquippableTypes>(2)), "2");

    EXPECT_EQ(LevelCollectableTypesExtension::getName(LevelCollectableTypes::CANNON_AMMUNITION), "CANNON_AMMUNITION");
    EXPECT_EQ(LevelCollectableTypesExtension::getItemID(LevelCollectableTypes::CANNON_AMMUNITION),
              "cannon_ammunition_id");
    EXPECT_EQ(LevelCollectableTypesExtension::getItemID(static_cast<LevelCollectableTypes>(1)), "");
}

// A provider and a modificator on one object, over a store initialised by the model.
class VirtualItemTest : public FlowTest {
protected:
    // Both point at components of the shop object made in SetUp; the fixture does not own them.
    VirtualItemProvider* provider = nullptr;
    VirtualItemModificator* modificator = nullptr;

    void SetUp() override {
        FlowTest::SetUp();
        // Called for its effect, with the result ignored: creating the model initialises the store
        // that the tests use.
        GameModel::getInstance();
        Platform::SceneObject& shop = object("Shop");
        provider = &shop.addComponent<VirtualItemProvider>();
        modificator = &shop.addComponent<VirtualItemModificator>();
        modificator->itemProvider = provider;
    }
    // Overwrites every field, so a table row cannot inherit a flag from the row before it.
    void set(const std::string& item, int amount, bool give, bool buy, bool take) {
        provider->itemID = item;
        modificator->amount = amount;
        modificator->give = give;
        modificator->buy = buy;
        modificator->take = take;
    }
};

TEST_F(VirtualItemTest, ProviderNamesTheStoreItemOrNone) {
    provider->itemID = "revive_id";
    ASSERT_NE(provider->getItem(), nullptr);
    EXPECT_EQ(provider->getItem()->name(), "Revive");
    EXPECT_EQ(provider->getProvided(), provider->getItem());
    provider->itemID = "gold_id";
    EXPECT_EQ(provider->getItem(), nullptr);
}

// The rules are tried in the order give, buy, take, and just one of them is applied.
TEST_F(VirtualItemTest, TheFirstRuleSetWins) {
    // counted names the item whose balance is compared with expected; coinsAfter is checked apart
    // from it, to show what a purchase cost or that nothing was spent.
    struct Case {
        const char* what;
        std::string item;
        int amount;
        bool give, buy, take;
        int coinsBefore;
        std::string counted;
        int expected;
        int coinsAfter;
    };
    // Each row starts with 5 revives. Buying 2 at 5 coins each turns 10 coins into 0 and 5 revives
    // into 7; taking 9 stops at 0. A currency cannot be bought, so that rule is passed over and
    // take applies if set: 10 coins less 3 leaves 7.
    const Case cases[] = {
        {"give beats take", "revive_id", 2, true, false, true, 0, "revive_id", 7, 0},
        {"give beats buy", "revive_id", 1, true, true, false, 10, "revive_id", 6, 10},
        {"buy pays per unit", "revive_id", 2, false, true, true, 10, "revive_id", 7, 0},
        {"take", "revive_id", 2, false, false, true, 0, "revive_id", 3, 0},
        {"take leaves no less than 0", "revive_id", 9, false, false, true, 0, "revive_id", 0, 0},
        {"buy of a currency takes instead", "coins_currency_id", 3, false, true, true, 10, "coins_currency_id", 7, 7},
        {"buy of a currency without take does nothing", "coins_currency_id", 3, false, true, false, 10,
         "coins_currency_id", 10, 10},
        {"no rule does nothing", "revive_id", 3, false, false, false, 0, "revive_id", 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties both balances before filling them, so the results of the previous row do not
        // carry over.
        store().take(GameStoreAssets::COIN_CURRENCY_ID, coins());
        store().give(GameStoreAssets::COIN_CURRENCY_ID, c.coinsBefore);
        store().take(GameStoreAssets::REVIVE_ID, revives());
        store().give(GameStoreAssets::REVIVE_ID, 5);
        set(c.item, c.amount, c.give, c.buy, c.take);
        modificator->modify();
        EXPECT_EQ(store().balance(c.counted), c.expected);
        EXPECT_EQ(coins(), c.coinsAfter);
    }
}

// Units are paid for one at a time and nothing is rolled back: 12 coins fall to 7 and then to 2,
// and the third unit fails for want of 5. The two revives already bought stay, on top of the 5
// held at the start.
TEST_F(VirtualItemTest, BuyingThreeRevivesWithTwelveCoinsBuysTwoThenFails) {
    store().give(GameStoreAssets::COIN_CURRENCY_ID, 12);
    set("revive_id", 3, false, true, false);
    EXPECT_THROW(modificator->modify(), S::InsufficientFundsException);
    EXPECT_EQ(revives(), 7);
    EXPECT_EQ(coins(), 2);
}

// An unknown identifier and a missing provider must give different exceptions, the first with a
// message that quotes the identifier.
TEST_F(VirtualItemTest, AProviderNamingNoItemOrNoProviderIsAnError) {
    set("gold_id", 1, true, false, false);
    // Written as a try block instead of EXPECT_THROW because the message is compared too.
    // ADD_FAILURE covers the case where modify returns normally.
    try {
        modificator->modify();
        ADD_FAILURE() << "no error";
    } catch (const Platform::KeyNotFoundException& error) {
        EXPECT_STREQ(error.what(), "VirtualItemModificator: no store item has the identifier \"gold_id\".");
    }
    // The provider is cleared while the other fields keep their values, so the change of exception
    // comes from the missing reference alone.
    modificator->itemProvider.reset();
    EXPECT_THROW(modificator->modify(), Platform::MissingReferenceException);
}

} // namespace
} // namespace FlowTesting
