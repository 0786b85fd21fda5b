/*
 * Supplies the catalogue, progression tree, event recorder and fixture that the store tests share.
 * StoreTest opens a store on a temporary file, gives it the tree from buildTree() and then the
 * catalogue, and tests act through its accessors and play(). EventRecorder subscribes to a store's
 * events and turns them into text lines, so a whole sequence can be compared at once. The ids come
 * from small helper functions, which keeps the tree, the accessors and the expected texts in step.
 */
#pragma once

#include "platform/store/ProgressStore.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace StoreTesting {

namespace S = Platform::Store;

// The shape of a small game economy: two currencies, category-wide and local equippables, priced
// and unpriced single-use goods.
class TestCatalogue : public S::ICatalogue {
public:
    // Public and writable, so a test can change the version before it passes the catalogue to a
    // store.
    int version = 3;

    int GetVersion() const override { return version; }
    std::vector<std::shared_ptr<const S::Currency>> GetCurrencies() const override {
        // These ids have to match the ones the score templates in buildTree() are bound to, or a
        // commit would have no currency to pay into.
        return {std::make_shared<S::Currency>("coins", "Coins", "Coin Currency"),
                std::make_shared<S::Currency>("gems", "Gems", "Gem Currency")};
    }
    std::vector<std::shared_ptr<const S::Good>> GetGoods() const override {
        // The heroes use the Category model and share the "Character" category below; the keys use
        // Local, so they are equipped independently of each other. The keys and the ammo carry no
        // price.
        return {
            std::make_shared<S::EquippableGood>("hero_a", "Hero A", "", S::EquippingModel::Category,
                                                S::ItemPurchase("coins", 1)),
            std::make_shared<S::EquippableGood>("hero_b", "Hero B", "", S::EquippingModel::Category,
                                                S::ItemPurchase("coins", 50)),
            std::make_shared<S::SingleUseGood>("revive", "Revive", "", S::ItemPurchase("coins", 5)),
            std::make_shared<S::EquippableGood>("blue_key", "Blue Key", "", S::EquippingModel::Local),
            std::make_shared<S::EquippableGood>("red_key", "Red Key", "", S::EquippingModel::Local),
            std::make_shared<S::SingleUseGood>("ammo", "Ammo", ""),
        };
    }
    std::vector<std::shared_ptr<const S::Category>> GetCategories() const override {
        // Categories refer to items by id and may mix kinds: "General" lists a good beside both
        // currencies.
        return {std::make_shared<S::Category>("General", std::vector<std::string>{"revive", "coins", "gems"}),
                std::make_shared<S::Category>("Character", std::vector<std::string>{"hero_a", "hero_b"}),
                std::make_shared<S::Category>("Keys", std::vector<std::string>{"blue_key", "red_key"}),
                std::make_shared<S::Category>("Collectables", std::vector<std::string>{"ammo"})};
    }
};

inline std::string levelId(int l) {
    // The score and gate ids extend this text, so a search for a level's id also hits its scores:
    // "Level_0_0" is a prefix of "Level_0_0_coins".
    return "Level_0_" + std::to_string(l);
}
inline std::string coinScoreId(int l) {
    return levelId(l) + "_coins";
}
inline std::string gemScoreId(int l) {
    return levelId(l) + "_gems";
}
inline std::string gateId(int l) {
    return levelId(l) + "_gate";
}

// root > World_0 > Level_0_0 .. Level_0_{n-1}; each level a coin and a gem score bound to those
// currencies; each level after the first gated on the one before, as the game builds it.
inline std::shared_ptr<S::World> buildTree(int levelCount = 3) {
    auto root = std::make_shared<S::World>("root");
    // addWorld() takes ownership and returns a reference to the child, which is filled in place
    // afterwards.
    auto& world = root->addWorld(std::make_unique<S::World>("World_0"));
    // The templates never join the tree. clone() copies name, direction and bound currency under a
    // new id, so the levels get scores that differ just in id.
    const S::Score coinTemplate("coin_score", "Coin Score", true, std::string("coins"));
    const S::Score gemTemplate("gem_score", "Gem Score", true, std::string("gems"));
    for (int l = 0; l < levelCount; ++l) {
        auto& level = world.addWorld(std::make_unique<S::Level>(levelId(l)));
        level.addScore(coinTemplate.clone(coinScoreId(l)));
        level.addScore(gemTemplate.clone(gemScoreId(l)));
        // The first level has no predecessor and stays without a gate. With three levels,
        // Level_0_1 waits for Level_0_0 and Level_0_2 for Level_0_1.
        if (l > 0) {
            level.setGate(std::make_unique<S::WorldCompletionGate>(gateId(l), levelId(l - 1)));
        }
    }
    return root;
}

// Every store event as one line ("record Level_0_0_coins 7", "currency coins 7 +7"), in order.
class EventRecorder {
public:
    std::vector<std::string> lines;
    // Holds the subscriptions for as long as the recorder lives; the callbacks write into lines
    // through this.
    Platform::Connections connections;

    // Create it after the store and make a new one after reopen(), since it listens to the one
    // store it was given. The callbacks capture this, so the recorder must stay where it was
    // built.
    explicit EventRecorder(S::ProgressStore& store) {
        connections += store.levelStarted.add([this](S::Level& l) { lines.push_back("started " + l.identifier()); });
        connections += store.levelPaused.add([this](S::Level& l) { lines.push_back("paused " + l.identifier()); });
        connections += store.levelEnded.add([this](S::Level& l) { lines.push_back("ended " + l.identifier()); });
        connections +=
            store.worldCompleted.add([this](S::World& w) { lines.push_back("completed " + w.identifier()); });
        connections += store.tempScoreChanged.add(
            [this](S::Score& s) { lines.push_back("temp " + s.identifier() + " " + num(s.tempScore())); });
        // Reads the optional without a check, here and for the record below: both events are
        // raised once a value has been set.
        connections += store.latestScoreChanged.add(
            [this](S::Score& s) { lines.push_back("latest " + s.identifier() + " " + num(*s.latestScore())); });
        connections += store.recordScoreChanged.add(
            [this](S::Score& s) { lines.push_back("record " + s.identifier() + " " + num(*s.recordScore())); });
        // The line gives the new balance and then the signed change, so 7 coins added to none
        // reads "currency coins 7 +7".
        connections += store.currencyBalanceChanged.add([this](const S::Currency& c, int balance, int added) {
            lines.push_back("currency " + c.identifier() + " " + std::to_string(balance) + " " + signedNum(added));
        });
        connections += store.goodBalanceChanged.add([this](const S::Good& g, int balance, int added) {
            lines.push_back("good " + g.identifier() + " " + std::to_string(balance) + " " + signedNum(added));
        });
        connections += store.goodEquipped.add(
            [this](const S::EquippableGood& g) { lines.push_back("equipped " + g.identifier()); });
        connections += store.goodUnequipped.add(
            [this](const S::EquippableGood& g) { lines.push_back("unequipped " + g.identifier()); });
    }

    // Hands over the lines and leaves the list empty, so the next comparison starts afresh.
    std::vector<std::string> take() { return std::exchange(lines, {}); }

private:
    static std::string num(double v) {
        // A stream prints 7.9 as "7.9" and 2.0 as "2", where std::to_string would pad both to six
        // decimals. It rounds to six significant digits, so larger or finer values lose detail in
        // the text.
        std::ostringstream out;
        out << v;
        return out.str();
    }
    // std::to_string writes the minus itself, so just the plus is added: 7 gives "+7", -5 gives
    // "-5" and 0 gives "+0".
    static std::string signedNum(int v) { return (v >= 0 ? "+" : "") + std::to_string(v); }
};

// A store on a fresh file, initialised with the tree and the catalogue; reopen() restarts it on
// the same file as a new run of the game would.
class StoreTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order: connections goes before store, and store before dir,
    // so the database is closed while its directory is still there.
    TestSupport::TempDir dir{"store"};
    TestCatalogue catalogue;
    // Shared with the store and replaced on every open(); a test that wants the old tree must copy
    // the pointer first.
    std::shared_ptr<S::World> root;
    std::unique_ptr<S::ProgressStore> store;
    Platform::Connections connections;

    std::filesystem::path dbPath() const { return dir.path() / "progress.db"; }

    void SetUp() override { open(); }

    void open(int levelCount = 3) {
        // The new store is built before the old one is released by the assignment, so calling
        // open() over a live store would briefly put two on the same file. reopen() and the tests
        // therefore reset the store first.
        store = std::make_unique<S::ProgressStore>(dbPath());
        root = buildTree(levelCount);
        store->initializeProgression(root);
        store->initializeEconomy(catalogue);
    }
    void reopen(int levelCount = 3) {
        store.reset();
        open(levelCount);
    }

    // The lookups return null for an unknown id and the result is dereferenced unchecked, so the
    // level must be part of the current tree; after reopen(2), level(2) is out of bounds.
    S::Level& level(int l) { return *store->findLevel(levelId(l)); }
    S::Score& coinScore(int l) { return *store->findScore(coinScoreId(l)); }
    S::Score& gemScore(int l) { return *store->findScore(gemScoreId(l)); }

    // Plays a level to its end, collecting the given amounts.
    void play(int l, double coins, double gems, bool completed = true) {
        // Starting comes first because start() sets the temporary scores back to 0 and would wipe
        // amounts set earlier. The level must be startable, with its gate open. A failed ASSERT
        // leaves play() alone, so the calling test runs on.
        ASSERT_TRUE(level(l).start());
        coinScore(l).setTempScore(coins);
        gemScore(l).setTempScore(gems);
        // With completed false the collected amounts are thrown away, otherwise they are committed
        // and paid out.
        ASSERT_TRUE(level(l).end(completed));
    }
};

} // namespace StoreTesting
