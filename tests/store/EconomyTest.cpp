/*
 * Exercises balances, equipping, buying and catalogue checks on a progress store. Most tests use
 * the fixture's store, whose economy is already set up, and compare both the balances and the
 * event lines. A recorder hears events from its creation on, and taking its lines empties it, so
 * each comparison covers just the steps since then. The last test builds its own stores and feeds
 * them catalogues with one fault each.
 */
#include "StoreFixture.h"

using namespace StoreTesting;

namespace {

using Lines = std::vector<std::string>;
using EconomyTest = StoreTest;

TEST_F(EconomyTest, BalancesNeverGoBelowZeroAndEventsCarryTheRealChange) {
    EventRecorder recorder(*store);
    EXPECT_EQ(store->give("coins", 10), 10);
    EXPECT_EQ(store->take("coins", 3), 7);
    // Asking for 50 with 7 left takes 7: the balance stops at 0 and the event says -7, not -50.
    EXPECT_EQ(store->take("coins", 50), 0);
    EXPECT_EQ(store->take("coins", 1), 0);
    EXPECT_EQ(store->give("revive", 2), 2);
    store->give("gems", 0);
    // Six calls give four lines, since taking from an empty balance and giving 0 change nothing
    // and raise no event.
    EXPECT_EQ(recorder.take(),
              (Lines{"currency coins 10 +10", "currency coins 7 -3", "currency coins 0 -7", "good revive 2 +2"}));

    EXPECT_THROW(store->give("coins", -1), Platform::ArgumentException);
    EXPECT_THROW(store->take("coins", -1), Platform::ArgumentException);
    EXPECT_THROW(store->give("nope", 1), Platform::KeyNotFoundException);
    EXPECT_THROW(store->balance("nope"), Platform::KeyNotFoundException);
    // Looking up an unknown item yields null, while reading or changing its balance throws.
    EXPECT_EQ(store->findItem("nope"), nullptr);
}

TEST_F(EconomyTest, CategoryModelKeepsOneEquippedPerCategory) {
    store->give("hero_a", 1);
    store->give("hero_b", 1);
    EXPECT_EQ(store->equippedGood("Character"), nullptr);
    // Created after the gifts, so their balance events stay out of the lines compared below.
    EventRecorder recorder(*store);

    store->equip("hero_a");
    // Equipping what is already equipped raises no event. Equipping hero_b then releases hero_a
    // first, and the events come in that order.
    store->equip("hero_a");
    store->equip("hero_b");
    EXPECT_EQ(recorder.take(), (Lines{"equipped hero_a", "unequipped hero_a", "equipped hero_b"}));
    EXPECT_FALSE(store->isEquipped("hero_a"));
    EXPECT_EQ(store->equippedGood("Character")->identifier(), "hero_b");
}

TEST_F(EconomyTest, LocalModelEquipsIndependently) {
    store->give("blue_key", 1);
    store->give("red_key", 1);
    store->equip("blue_key");
    store->equip("red_key");
    EXPECT_TRUE(store->isEquipped("blue_key"));
    EXPECT_TRUE(store->isEquipped("red_key"));
    EXPECT_EQ(store->equippedGood("Keys")->identifier(), "blue_key") << "the first in category order";

    store->unequip("blue_key");
    // The second call finds nothing to release and does not throw.
    store->unequip("blue_key");
    EXPECT_FALSE(store->isEquipped("blue_key"));
    EXPECT_EQ(store->equippedGood("Keys")->identifier(), "red_key");
}

TEST_F(EconomyTest, EquippingNeedsAnOwnedEquippableGood) {
    EXPECT_THROW(store->equip("blue_key"), Platform::InvalidOperationException) << "not owned";
    // Owned first, so the refusal below comes from the kind of good and not from a missing
    // balance.
    store->give("revive", 1);
    EXPECT_THROW(store->equip("revive"), Platform::InvalidOperationException) << "not equippable";
    EXPECT_THROW(store->equip("nope"), Platform::KeyNotFoundException);
    EXPECT_THROW(store->equippedGood("Level Equippable"), Platform::KeyNotFoundException);
    EXPECT_FALSE(store->isEquipped("revive"));

    // A good no longer owned is no longer equipped.
    store->give("blue_key", 1);
    store->equip("blue_key");
    EventRecorder recorder(*store);
    store->take("blue_key", 1);
    // The balance event comes before the unequipping that follows from it.
    EXPECT_EQ(recorder.take(), (Lines{"good blue_key 0 -1", "unequipped blue_key"}));
    EXPECT_FALSE(store->isEquipped("blue_key"));
}

TEST_F(EconomyTest, BuyingWithTooFewCoinsChangesNothing) {
    // At 5 coins each, 12 pay for two: 12 to 7 to 2. The third purchase must fail and leave the 2
    // coins in place.
    store->give("coins", 12);
    EventRecorder recorder(*store);
    store->buy("revive", "menu_0");
    store->buy("revive", "menu_1");
    EXPECT_THROW(store->buy("revive", "menu_2"), S::InsufficientFundsException);

    EXPECT_EQ(store->balance("coins"), 2);
    EXPECT_EQ(store->balance("revive"), 2);
    // Each purchase reports the price before the good, and the failed one adds no line.
    EXPECT_EQ(recorder.take(),
              (Lines{"currency coins 7 -5", "good revive 1 +1", "currency coins 2 -5", "good revive 2 +1"}));

    EXPECT_THROW(store->buy("ammo"), Platform::InvalidOperationException) << "no price";
    EXPECT_THROW(store->buy("coins"), Platform::InvalidOperationException) << "a currency";
    EXPECT_TRUE(recorder.lines.empty());
}

TEST_F(EconomyTest, PriceTextNamesAmountAndPriceItem) {
    EXPECT_EQ(store->priceText("revive"), "5 Coins");
    EXPECT_EQ(store->priceText("hero_a"), "1 Coins");
    // No price gives an empty text here, whereas buying the same good throws.
    EXPECT_EQ(store->priceText("ammo"), "");
    EXPECT_TRUE(store->findGood("revive")->isPurchasable());
    // A currency is an item but not a good, so this lookup does not find it.
    EXPECT_EQ(store->findGood("coins"), nullptr);
}

TEST_F(EconomyTest, CatalogueListsAndLookups) {
    ASSERT_EQ(store->goods().size(), 6u);
    EXPECT_EQ(store->goods()[2]->identifier(), "revive");
    EXPECT_EQ(store->currencies()[1]->name(), "Gems");
    EXPECT_EQ(store->findCategory("General")->itemIdentifiers(), (Lines{"revive", "coins", "gems"}));
    // Category names are matched with regard to case.
    EXPECT_EQ(store->findCategory("general"), nullptr);
    EXPECT_EQ(store->catalogueVersion(), 3);
    EXPECT_THROW(store->initializeEconomy(catalogue), Platform::InvalidOperationException);
}

// Catalogues that name what they do not hold.
class BrokenCatalogue : public TestCatalogue {
public:
    enum Fault { UnknownCategoryItem, UnknownPriceItem, DuplicateItem, UnknownBoundItem } fault;
    explicit BrokenCatalogue(Fault f) : fault(f) {}

    std::vector<std::shared_ptr<const S::Currency>> GetCurrencies() const override {
        auto currencies = TestCatalogue::GetCurrencies();
        if (fault == DuplicateItem) {
            // The id "revive" already belongs to a good, so ids have to be unique across
            // currencies and goods together.
            currencies.push_back(std::make_shared<S::Currency>("revive", "Again", ""));
        }
        if (fault == UnknownBoundItem) {
            currencies.erase(currencies.begin() + 1); // the gem scores are bound to it
        }
        return currencies;
    }
    std::vector<std::shared_ptr<const S::Good>> GetGoods() const override {
        auto goods = TestCatalogue::GetGoods();
        if (fault == UnknownPriceItem) {
            // The price is in "stars", which the catalogue does not hold.
            goods.push_back(std::make_shared<S::SingleUseGood>("shield", "Shield", "", S::ItemPurchase("stars", 3)));
        }
        return goods;
    }
    std::vector<std::shared_ptr<const S::Category>> GetCategories() const override {
        auto categories = TestCatalogue::GetCategories();
        // Without this the category would still list the missing gems, and the refusal could come
        // from that instead of from the score's binding.
        if (fault == UnknownBoundItem) {
            categories.erase(categories.begin()); // it lists the gems
        }
        if (fault == UnknownCategoryItem) {
            categories.push_back(std::make_shared<S::Category>("Extra", Lines{"typo_id"}));
        }
        return categories;
    }
};

TEST(EconomySetUpTest, CataloguesNamingUnknownItemsAreRefused) {
    using F = BrokenCatalogue::Fault;
    for (F fault : {F::UnknownCategoryItem, F::UnknownPriceItem, F::DuplicateItem, F::UnknownBoundItem}) {
        TestSupport::TempDir dir("store");
        S::ProgressStore store(dir.path() / "progress.db");
        // The progression goes in first because its gem scores are what the missing currency is
        // checked against.
        store.initializeProgression(buildTree(1));
        EXPECT_THROW(store.initializeEconomy(BrokenCatalogue(fault)), Platform::ArgumentException) << fault;
        EXPECT_FALSE(store.isEconomyInitialized());
        // The same store then accepts a sound catalogue, so a refused one leaves nothing behind
        // that blocks a second try.
        store.initializeEconomy(TestCatalogue());
        EXPECT_EQ(store.balance("coins"), 0);
    }
}

} // namespace
