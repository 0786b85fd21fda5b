#pragma once

#include "platform/Event.h"
#include "platform/store/Category.h"
#include "platform/store/Currency.h"
#include "platform/store/EquippableGood.h"
#include "platform/store/Good.h"
#include "platform/store/ICatalogue.h"
#include "platform/store/InsufficientFundsException.h"
#include "platform/store/Level.h"
#include "platform/store/Score.h"
#include "platform/store/SingleUseGood.h"
#include "platform/store/World.h"
#include "platform/store/WorldCompletionGate.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Platform::Store {

class ProgressDatabase;

// Worlds, levels, scores and gates, and the balances of currencies and goods, kept in one SQLite
// file across runs. Every change that reaches the file is one transaction, applied in memory only
// once it is committed; events are raised after that, so a listener always sees the new state.
//
// Bad calls raise and change nothing; none is only logged, since a wrong change would outlive the
// run in the player's saves. Looking up an unknown item or category raises KeyNotFoundException
// (find* answer nullptr instead); amounts below 0 and scores that are not finite raise
// ArgumentException; a change whose commit fails raises and leaves memory and file as they were.
// A level started, paused or ended out of turn is not an error: it answers false (see Level).
class ProgressStore {
public:
    // Opens (or creates) the file; a corrupt one is kept aside and a fresh one started.
    explicit ProgressStore(const std::filesystem::path& databasePath);
    ~ProgressStore();
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    const std::filesystem::path& databasePath() const { return path_; }

    // Progression. Once, with the whole tree; identifiers of worlds, scores and gates must be
    // unique and every gate must wait for a world of the tree (else ArgumentException). The
    // completions, committed scores and open gates kept in the file are loaded into the tree.
    void initializeProgression(std::shared_ptr<World> rootWorld);
    bool isProgressionInitialized() const { return root_ != nullptr; }
    World* rootWorld() const { return root_.get(); }
    World* findWorld(const std::string& identifier) const;
    Level* findLevel(const std::string& identifier) const;
    Score* findScore(const std::string& identifier) const;
    WorldCompletionGate* findGate(const std::string& identifier) const;
    // For designers trying levels out of order: every world and level can start until the store
    // closes. The gates themselves stay as the saves have them, and nothing of it is written.
    void openEveryGateForSession() { everyGateOpen_ = true; }
    bool everyGateOpen() const { return everyGateOpen_; }

    // Economy. Once, with the catalogue; item identifiers must be unique, categories and prices
    // must name known items and bound scores known items (else ArgumentException). Balances and
    // equipped goods kept in the file are loaded.
    void initializeEconomy(const ICatalogue& catalogue);
    bool isEconomyInitialized() const { return economyInitialized_; }
    int catalogueVersion() const { return catalogueVersion_; }
    const std::vector<std::shared_ptr<const Currency>>& currencies() const { return currencies_; }
    const std::vector<std::shared_ptr<const Good>>& goods() const { return goods_; }
    const std::vector<std::shared_ptr<const Category>>& categories() const { return categories_; }
    const StoreItem* findItem(const std::string& identifier) const;
    const Good* findGood(const std::string& identifier) const;
    const Category* findCategory(const std::string& name) const;

    int balance(const std::string& itemIdentifier) const;
    // Both return the new balance. Taking more than the balance leaves 0; a good whose balance
    // reaches 0 is unequipped.
    int give(const std::string& itemIdentifier, int amount);
    int take(const std::string& itemIdentifier, int amount);

    // Equipping needs an equippable good (else InvalidOperationException) with a balance of at
    // least 1 (else InvalidOperationException). Equipping an equipped good or unequipping one that
    // is not changes nothing.
    void equip(const std::string& goodIdentifier);
    void unequip(const std::string& goodIdentifier);
    bool isEquipped(const std::string& goodIdentifier) const;
    // The first equipped good of the category in its order, or nullptr.
    const EquippableGood* equippedGood(const std::string& categoryName) const;

    // Takes the good's price from the balance of the price item and gives one unit, together. A
    // good without a price raises InvalidOperationException; a short balance raises
    // InsufficientFundsException and changes nothing. The payload is for the log.
    void buy(const std::string& goodIdentifier, const std::string& payload = {});

    // A one-off gift (the first run's goods): the amounts given, the goods equipped (as equip()
    // does) and the grant recorded as made, all in one transaction, so a start cut short leaves
    // all of it or none. A grant already made changes nothing and answers false.
    bool grantOnce(const std::string& grant, const std::vector<std::pair<std::string, int>>& gifts,
                   const std::vector<std::string>& equips);
    bool isGranted(const std::string& grant) const { return granted_.count(grant) > 0; }
    // For menus: the amount and the price item's name, "5 Coins"; empty for a good without a price.
    std::string priceText(const std::string& goodIdentifier) const;

    // Syncs everything committed to the disk (commits already survive a killed process).
    void flush();

    Event<Level&> levelStarted;
    Event<Level&> levelPaused;
    Event<Level&> levelEnded;
    Event<World&> worldCompleted;
    Event<Score&> tempScoreChanged;
    Event<Score&> latestScoreChanged;
    Event<Score&> recordScoreChanged;
    // Item, new balance, amount added (negative when taken: the change actually made).
    Event<const Currency&, int, int> currencyBalanceChanged;
    Event<const Good&, int, int> goodBalanceChanged;
    Event<const EquippableGood&> goodEquipped;
    Event<const EquippableGood&> goodUnequipped;

private:
    friend class Level;
    friend class Score;
    class ChangeSet;

    void endLevel(Level& level, bool completed);
    void resetScore(Score& score, bool commitFirst);
    void apply(ChangeSet& changes);

    void planBalance(ChangeSet& changes, const StoreItem& item, int newBalance);
    // Raises the balance by amount (never negative), on top of what the change set holds already.
    void planGive(ChangeSet& changes, const std::string& itemIdentifier, int amount);
    void planEquipped(ChangeSet& changes, const EquippableGood& good, bool equipped);
    void planEquip(ChangeSet& changes, const EquippableGood& good);
    void planScoreReset(ChangeSet& changes, Score& score, bool commitFirst);
    void planCompletion(ChangeSet& changes, World& world);

    const StoreItem& item(const std::string& identifier) const;
    const EquippableGood& equippable(const std::string& identifier) const;
    const Category& category(const std::string& name) const;

    void indexTree(World& world);
    void loadProgress();
    void checkBoundItems() const;
    void attach(World& world, ProgressStore* store);

    std::filesystem::path path_;
    std::unique_ptr<ProgressDatabase> database_;

    std::shared_ptr<World> root_;
    std::unordered_map<std::string, World*> worlds_;
    std::unordered_map<std::string, Score*> scores_;
    std::unordered_map<std::string, WorldCompletionGate*> gates_;
    std::unordered_map<std::string, std::vector<WorldCompletionGate*>> gatesWaitingFor_;

    bool everyGateOpen_ = false;
    bool economyInitialized_ = false;
    int catalogueVersion_ = 0;
    std::vector<std::shared_ptr<const Currency>> currencies_;
    std::vector<std::shared_ptr<const Good>> goods_;
    std::vector<std::shared_ptr<const Category>> categories_;
    std::unordered_map<std::string, const StoreItem*> items_;
    std::unordered_map<std::string, const Category*> categoriesByName_;
    std::unordered_map<std::string, int> balances_;
    std::unordered_set<std::string> equipped_;
    std::unordered_set<std::string> granted_;
};

} // namespace Platform::Store
