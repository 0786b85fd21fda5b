/*
 * Keeps a player's progress and shop holdings in memory in step with a database file. Worlds,
 * scores and gates are indexed from one tree, items from one catalogue; the two can be loaded in
 * either order. Public calls that change progress check their arguments, let the plan* methods
 * collect the consequences in a ChangeSet, and hand that set to apply(), which commits, updates
 * memory and then raises events. Plan methods call each other, so one ended level can pay out
 * currency, complete parent worlds and open gates in a single transaction. An exception while
 * planning leaves file and memory untouched.
 */
#include "platform/store/ProgressStore.h"

#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/store/ProgressDatabase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <unordered_set>

namespace Platform::Store {

namespace {

// Adds without signed overflow, which would be undefined behaviour. The room left is computed
// first, so balance must not be negative, or the subtraction itself could overflow. With balance
// 2147483640 the room is 7, so adding 10 gives 2147483647 and adding 5 gives 2147483645.
int saturatingAdd(int balance, int amount) {
    return amount > std::numeric_limits<int>::max() - balance ? std::numeric_limits<int>::max() : balance + amount;
}

// The whole units a committed score is worth; clamped so that no value can overflow a balance.
int wholeUnits(double value) {
    // Truncation goes towards zero: 7.9 is worth 7 and -0.5 is worth 0.
    const double cut = std::trunc(value);
    // The limits are compared as doubles before the cast, because casting a double outside the
    // range of int is undefined behaviour.
    if (cut >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (cut <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(cut);
}

} // namespace

// One change of the store in three steps: the file writes (one transaction), the memory updates
// (once the transaction is committed) and the events (once memory is consistent). Planning reads
// the store as it will be after the earlier steps of the same change.
class ProgressStore::ChangeSet {
public:
    std::vector<std::function<void(ProgressDatabase&)>> writes;
    std::vector<std::function<void()>> updates;
    std::vector<std::function<void()>> notices;
    // Planned values that overlay the store's own until apply() runs. An entry exists only where
    // this change sets something, so a missing one means the store's value still holds.
    std::unordered_map<std::string, int> balances;
    std::unordered_map<std::string, bool> equipped;
    std::unordered_set<const World*> completed;
    // The gates' own flags stay false until the updates run, so this set is what keeps a gate from
    // being planned twice in one change.
    std::unordered_set<const WorldCompletionGate*> opened;

    // The planned balance wins over the committed one. The identifier must be a catalogue item
    // already loaded, since at() throws for others; callers look the item up first.
    int balance(const ProgressStore& store, const std::string& id) const {
        auto planned = balances.find(id);
        return planned != balances.end() ? planned->second : store.balances_.at(id);
    }
    bool isEquipped(const ProgressStore& store, const std::string& id) const {
        auto planned = equipped.find(id);
        return planned != equipped.end() ? planned->second : store.equipped_.count(id) > 0;
    }
    bool isCompleted(const World& world) const { return world.isCompleted() || completed.count(&world) > 0; }
};

// Only the grants are read here. Completions and scores wait for initializeProgression(), balances
// and equipped goods for initializeEconomy(), since both need objects to attach the stored rows
// to.
ProgressStore::ProgressStore(const std::filesystem::path& databasePath)
    : path_(databasePath), database_(std::make_unique<ProgressDatabase>(databasePath)) {
    for (const auto& grant : database_->grants()) {
        granted_.insert(grant);
    }
}

ProgressStore::~ProgressStore() {
    // The game may keep the tree longer than the store; it must not reach a store that is gone.
    if (root_) {
        attach(*root_, nullptr);
    }
}

// ---- progression ----

void ProgressStore::initializeProgression(std::shared_ptr<World> rootWorld) {
    if (root_) {
        throw InvalidOperationException("ProgressStore: the progression is already initialised");
    }
    if (!rootWorld) {
        throw ArgumentException("ProgressStore: the progression needs a root world");
    }
    if (rootWorld->store_ || rootWorld->parent_) {
        throw ArgumentException(rootWorld->identifier() + ": only a root world that is in no store can be handed over");
    }
    // Up to the end of this block only the lookup maps are filled and the tree itself is not
    // modified. On failure the maps are emptied again, so the caller may correct the tree and hand
    // it over once more.
    try {
        indexTree(*rootWorld);
        // Runs after the whole tree is indexed, because a gate may wait for a world that is
        // visited later than the gate itself.
        for (const auto& [id, gate] : gates_) {
            if (!worlds_.count(gate->worldIdentifier())) {
                throw ArgumentException(id + ": the gate waits for \"" + gate->worldIdentifier() +
                                        "\", which is not in the tree");
            }
            gatesWaitingFor_[gate->worldIdentifier()].push_back(gate);
        }
        // Whichever of the two initialisations comes second checks the bound scores, as only then
        // are both scores and items known.
        if (economyInitialized_) {
            checkBoundItems();
        }
    } catch (...) {
        worlds_.clear();
        scores_.clear();
        gates_.clear();
        gatesWaitingFor_.clear();
        throw;
    }
    root_ = std::move(rootWorld);
    attach(*root_, this);
    loadProgress();
}

// Walks the tree depth first and stores raw pointers. They stay valid because root_ shares
// ownership of the tree for as long as the store lives. Worlds, scores and gates have separate
// maps, so a world and a score may share an identifier.
void ProgressStore::indexTree(World& world) {
    if (!worlds_.emplace(world.identifier(), &world).second) {
        throw ArgumentException("ProgressStore: two worlds share the identifier \"" + world.identifier() + "\"");
    }
    for (const auto& score : world.scores_) {
        if (!scores_.emplace(score->identifier(), score.get()).second) {
            throw ArgumentException("ProgressStore: two scores share the identifier \"" + score->identifier() + "\"");
        }
    }
    if (world.gate_ && !gates_.emplace(world.gate_->identifier(), world.gate_.get()).second) {
        throw ArgumentException("ProgressStore: two gates share the identifier \"" + world.gate_->identifier() + "\"");
    }
    for (const auto& child : world.worlds_) {
        indexTree(*child);
    }
}

// Sets or, with nullptr, clears the back pointer on the world, its scores and everything below.
// Gates get none, as the store changes them directly.
void ProgressStore::attach(World& world, ProgressStore* store) {
    world.store_ = store;
    for (const auto& score : world.scores_) {
        score->store_ = store;
    }
    for (const auto& child : world.worlds_) {
        attach(*child, store);
    }
}

// Copies the stored rows into the tree by writing the fields directly, so loading raises no
// events. The loops run over the tree, not over the rows: something new in the tree starts empty,
// and a row with no counterpart is passed over.
void ProgressStore::loadProgress() {
    const auto completions = database_->completions();
    for (const auto& [id, world] : worlds_) {
        auto found = completions.find(id);
        world->completionCount_ = found != completions.end() ? found->second : 0;
        // The state belongs to the current run and is not stored, so a level completed in an
        // earlier run also starts as Idle.
        if (auto* level = dynamic_cast<Level*>(world)) {
            level->state_ = LevelState::Idle;
        }
    }
    const auto committed = database_->scores();
    for (const auto& [id, score] : scores_) {
        auto found = committed.find(id);
        score->temp_ = Score::StartValue;
        score->latest_ = found != committed.end() ? found->second.latest : std::nullopt;
        score->record_ = found != committed.end() ? found->second.record : std::nullopt;
    }
    const auto open = database_->openGates();
    for (const auto& [id, gate] : gates_) {
        // The second condition covers a gate that has no stored row although its world is already
        // completed, for instance one added to the tree later. It must follow the completions loop
        // above, which restores the worlds. The opening is held in memory only and is not written
        // here.
        gate->open_ = open.count(id) > 0 || worlds_.at(gate->worldIdentifier())->isCompleted();
    }
}

World* ProgressStore::findWorld(const std::string& identifier) const {
    auto found = worlds_.find(identifier);
    return found != worlds_.end() ? found->second : nullptr;
}

Level* ProgressStore::findLevel(const std::string& identifier) const {
    // A dynamic_cast of nullptr gives nullptr, so an unknown identifier and a world that is not a
    // level get the same answer.
    return dynamic_cast<Level*>(findWorld(identifier));
}

Score* ProgressStore::findScore(const std::string& identifier) const {
    auto found = scores_.find(identifier);
    return found != scores_.end() ? found->second : nullptr;
}

WorldCompletionGate* ProgressStore::findGate(const std::string& identifier) const {
    auto found = gates_.find(identifier);
    return found != gates_.end() ? found->second : nullptr;
}

// Scores are committed only when the level is completed; otherwise their running values are
// dropped. The planning order is also the event order: scores and payouts first, then completed
// worlds, and levelEnded last.
void ProgressStore::endLevel(Level& level, bool completed) {
    ChangeSet changes;
    for (const auto& score : level.scores_) {
        planScoreReset(changes, *score, completed);
    }
    if (completed) {
        planCompletion(changes, level);
    }
    const LevelState next = completed ? LevelState::Completed : LevelState::Ended;
    // Queued rather than set at once, so that a failed commit leaves the level in its present
    // state.
    changes.updates.push_back([&level, next] { level.state_ = next; });
    changes.notices.push_back([this, &level] { levelEnded.raise(level); });
    apply(changes);
}

void ProgressStore::resetScore(Score& score, bool commitFirst) {
    ChangeSet changes;
    planScoreReset(changes, score, commitFirst);
    apply(changes);
}

// Plans the end of a score's current run: optionally commits the running value as latest, and as
// record if better, pays out the bound item, then returns the running value to its start.
void ProgressStore::planScoreReset(ChangeSet& changes, Score& score, bool commitFirst) {
    if (commitFirst) {
        // Copied now because a later update in the same change resets temp_.
        const double value = score.temp_;
        const ProgressDatabase::CommittedScore committed{value,
                                                         score.isBetter(value, score.record_) ? value : score.record_};
        // Compared while planning, since the updates overwrite the old values before the events
        // run. An empty optional differs from any number, so a first commit counts as a change
        // even when the value is 0.
        const bool latestChanged = score.latest_ != committed.latest;
        const bool recordChanged = score.record_ != committed.record;
        changes.writes.push_back(
            [id = score.identifier(), committed](ProgressDatabase& db) { db.saveScore(id, committed); });
        changes.updates.push_back([&score, committed] {
            score.latest_ = committed.latest;
            score.record_ = committed.record;
        });
        if (latestChanged) {
            changes.notices.push_back([this, &score] { latestScoreChanged.raise(score); });
        }
        if (recordChanged) {
            changes.notices.push_back([this, &score] { recordScoreChanged.raise(score); });
        }
        if (score.boundItemIdentifier()) {
            // Raises KeyNotFoundException while no catalogue is loaded, so the economy must be
            // initialised before a bound score can be committed.
            const StoreItem& bound = item(*score.boundItemIdentifier());
            // Whole units only, and never a negative gift.
            const int units = wholeUnits(value);
            if (units > 0) {
                // Adds to the planned balance, so several scores bound to one item add up. From a
                // balance of 10, scores of 3.7 and 5 plan 13 and then 18; reading the store
                // instead would end at 15 and lose the first payout.
                planBalance(changes, bound, saturatingAdd(changes.balance(*this, bound.identifier()), units));
            }
        }
    }
    if (score.temp_ != Score::StartValue) {
        changes.updates.push_back([&score] { score.temp_ = Score::StartValue; });
        changes.notices.push_back([this, &score] { tempScoreChanged.raise(score); });
    }
}

// Counts one more completion of the world, opens the gates waiting for it and carries the
// completion up the tree. Completing a world again raises its count again.
void ProgressStore::planCompletion(ChangeSet& changes, World& world) {
    // Must come before the parent check below, which would otherwise still see this world as
    // unfinished, because its count changes only in apply().
    changes.completed.insert(&world);
    const int count = saturatingAdd(world.completionCount_, 1);
    changes.writes.push_back(
        [id = world.identifier(), count](ProgressDatabase& db) { db.saveCompletionCount(id, count); });
    changes.updates.push_back([&world, count] { world.completionCount_ = count; });
    changes.notices.push_back([this, &world] { worldCompleted.raise(world); });

    auto waiting = gatesWaitingFor_.find(world.identifier());
    if (waiting != gatesWaitingFor_.end()) {
        for (WorldCompletionGate* gate : waiting->second) {
            if (!gate->open_ && changes.opened.insert(gate).second) {
                changes.writes.push_back([id = gate->identifier()](ProgressDatabase& db) { db.saveOpenGate(id); });
                changes.updates.push_back([gate] { gate->open_ = true; });
            }
        }
    }

    // A world is completed once all its children are, which may in turn complete its parent.
    World* parent = world.parent_;
    // A parent that is already completed is left alone, which also ends the recursion early. With
    // children A and B, finishing B after A completes the parent too; replaying A afterwards
    // raises only A's count.
    if (parent && !changes.isCompleted(*parent) &&
        std::all_of(parent->worlds_.begin(), parent->worlds_.end(),
                    [&](const std::unique_ptr<World>& child) { return changes.isCompleted(*child); })) {
        planCompletion(changes, *parent);
    }
}

// ---- economy ----

void ProgressStore::initializeEconomy(const ICatalogue& catalogue) {
    if (economyInitialized_) {
        throw InvalidOperationException("ProgressStore: the economy is already initialised");
    }
    // Everything is gathered in local variables and checked before a member is touched, so a bad
    // catalogue leaves the store as it was.
    auto currencies = catalogue.GetCurrencies();
    auto goods = catalogue.GetGoods();
    auto categories = catalogue.GetCategories();

    std::unordered_map<std::string, const StoreItem*> items;
    // Currencies and goods share one identifier space, because balances are kept by identifier
    // alone.
    auto addItem = [&](const StoreItem* added) {
        if (!added) {
            throw ArgumentException("ProgressStore: the catalogue lists a missing item");
        }
        if (!items.emplace(added->identifier(), added).second) {
            throw ArgumentException("ProgressStore: two items share the identifier \"" + added->identifier() + "\"");
        }
    };
    for (const auto& currency : currencies) {
        addItem(currency.get());
    }
    for (const auto& good : goods) {
        addItem(good.get());
    }
    // A second pass, since a price may be in any item, including a good listed further down.
    for (const auto& good : goods) {
        if (good->purchase() && !items.count(good->purchase()->itemIdentifier())) {
            throw ArgumentException(good->identifier() + ": the price is paid in \"" +
                                    good->purchase()->itemIdentifier() + "\", which is not in the catalogue");
        }
    }
    std::unordered_map<std::string, const Category*> categoriesByName;
    for (const auto& listed : categories) {
        if (!listed) {
            throw ArgumentException("ProgressStore: the catalogue lists a missing category");
        }
        if (!categoriesByName.emplace(listed->name(), listed.get()).second) {
            throw ArgumentException("ProgressStore: two categories share the name \"" + listed->name() + "\"");
        }
        for (const auto& id : listed->itemIdentifiers()) {
            if (!items.count(id)) {
                throw ArgumentException(listed->name() + ": the category lists \"" + id +
                                        "\", which is not in the catalogue");
            }
        }
    }

    // Assigned early because checkBoundItems() reads items_, and cleared again if that check
    // fails. If no progression is loaded yet there are no scores, and the check passes.
    items_ = std::move(items);
    try {
        checkBoundItems();
    } catch (...) {
        items_.clear();
        throw;
    }
    // Moving the vectors hands over the shared pointers without moving the items, so the raw
    // pointers in items_ and categoriesByName_ stay valid.
    currencies_ = std::move(currencies);
    goods_ = std::move(goods);
    categories_ = std::move(categories);
    categoriesByName_ = std::move(categoriesByName);

    const auto kept = database_->balances();
    // Gives each catalogue item an entry, 0 if nothing is stored; the later balances_.at() calls
    // rely on this.
    for (const auto& [id, listed] : items_) {
        auto found = kept.find(id);
        const std::int64_t stored = found != kept.end() ? found->second : 0;
        // Clamped in 64 bits before narrowing: 3000000000 is read as 2147483647 and -5 as 0. The
        // file keeps its own value until the balance next changes.
        const auto clamped = static_cast<int>(std::clamp<std::int64_t>(stored, 0, std::numeric_limits<int>::max()));
        if (clamped != stored) {
            Log::warn("Store balance of {} is {} in the saves, beyond what the game counts; read as {}", id, stored,
                      clamped);
        }
        balances_[id] = clamped;
    }
    for (const auto& id : database_->equippedGoods()) {
        auto found = items_.find(id);
        // Takes over a stored equipped good only if it is still in the catalogue, can be equipped
        // and is owned. It needs the balances loaded just above. Rows that fail stay in the file.
        if (found != items_.end() && dynamic_cast<const EquippableGood*>(found->second) && balances_.at(id) > 0) {
            equipped_.insert(id);
        }
    }

    catalogueVersion_ = catalogue.GetVersion();
    const auto keptVersion = database_->catalogueVersion();
    // An empty optional differs from any version, so a file without one gets it written, but
    // without the log line about a change.
    if (keptVersion != catalogueVersion_) {
        if (keptVersion) {
            Log::info("Store catalogue version changed from {} to {}", *keptVersion, catalogueVersion_);
        }
        database_->inTransaction([&] { database_->saveCatalogueVersion(catalogueVersion_); });
    }
    economyInitialized_ = true;
}

void ProgressStore::checkBoundItems() const {
    for (const auto& [id, score] : scores_) {
        if (score->boundItemIdentifier() && !items_.count(*score->boundItemIdentifier())) {
            throw ArgumentException(id + ": the score is bound to \"" + *score->boundItemIdentifier() +
                                    "\", which is not in the catalogue");
        }
    }
}

const StoreItem* ProgressStore::findItem(const std::string& identifier) const {
    auto found = items_.find(identifier);
    return found != items_.end() ? found->second : nullptr;
}

const Good* ProgressStore::findGood(const std::string& identifier) const {
    return dynamic_cast<const Good*>(findItem(identifier));
}

const Category* ProgressStore::findCategory(const std::string& name) const {
    auto found = categoriesByName_.find(name);
    return found != categoriesByName_.end() ? found->second : nullptr;
}

const StoreItem& ProgressStore::item(const std::string& identifier) const {
    const StoreItem* found = findItem(identifier);
    if (!found) {
        throw KeyNotFoundException("ProgressStore: no item has the identifier \"" + identifier + "\"");
    }
    return *found;
}

const EquippableGood& ProgressStore::equippable(const std::string& identifier) const {
    const auto* good = dynamic_cast<const EquippableGood*>(&item(identifier));
    if (!good) {
        throw InvalidOperationException(identifier + ": the item cannot be equipped");
    }
    return *good;
}

const Category& ProgressStore::category(const std::string& name) const {
    const Category* found = findCategory(name);
    if (!found) {
        throw KeyNotFoundException("ProgressStore: no category has the name \"" + name + "\"");
    }
    return *found;
}

int ProgressStore::balance(const std::string& itemIdentifier) const {
    // Called only for its exception, so that an unknown identifier raises KeyNotFoundException
    // instead of the std::out_of_range of at().
    item(itemIdentifier);
    return balances_.at(itemIdentifier);
}

int ProgressStore::give(const std::string& itemIdentifier, int amount) {
    ChangeSet changes;
    planGive(changes, itemIdentifier, amount);
    apply(changes);
    // Read after the events have run, so it includes whatever a listener did to this balance in
    // the meantime.
    return balances_.at(itemIdentifier);
}

void ProgressStore::planGive(ChangeSet& changes, const std::string& itemIdentifier, int amount) {
    const StoreItem& given = item(itemIdentifier);
    if (amount < 0) {
        throw ArgumentException(itemIdentifier + ": cannot give a negative amount (" + std::to_string(amount) + ")");
    }
    planBalance(changes, given, saturatingAdd(changes.balance(*this, itemIdentifier), amount));
}

int ProgressStore::take(const std::string& itemIdentifier, int amount) {
    const StoreItem& taken = item(itemIdentifier);
    if (amount < 0) {
        throw ArgumentException(itemIdentifier + ": cannot take a negative amount (" + std::to_string(amount) + ")");
    }
    ChangeSet changes;
    // Neither operand is negative, so the subtraction cannot overflow. Taking 5 from 3 gives -2,
    // which becomes 0, and the event reports -3, the amount really taken.
    planBalance(changes, taken, std::max(balances_.at(itemIdentifier) - amount, 0));
    apply(changes);
    return balances_.at(itemIdentifier);
}

// Every balance change goes through here. An unchanged balance plans nothing, neither a write nor
// an event, so giving 0 is silent.
void ProgressStore::planBalance(ChangeSet& changes, const StoreItem& changed, int newBalance) {
    const std::string& id = changed.identifier();
    const int old = changes.balance(*this, id);
    if (newBalance == old) {
        return;
    }
    changes.balances[id] = newBalance;
    changes.writes.push_back([id, newBalance](ProgressDatabase& db) { db.saveBalance(id, newBalance); });
    changes.updates.push_back([this, id, newBalance] { balances_[id] = newBalance; });
    // Measured against the planned balance, so each step reports its own part. Two steps from 10
    // to 13 to 18 raise events with 13 and +3, then 18 and +5, while the store already holds 18
    // during both.
    const int added = newBalance - old;
    if (const auto* currency = dynamic_cast<const Currency*>(&changed)) {
        changes.notices.push_back(
            [this, currency, newBalance, added] { currencyBalanceChanged.raise(*currency, newBalance, added); });
    } else if (const auto* good = dynamic_cast<const Good*>(&changed)) {
        changes.notices.push_back(
            [this, good, newBalance, added] { goodBalanceChanged.raise(*good, newBalance, added); });
    }
    // A good no longer owned cannot stay equipped.
    const auto* equippableGood = dynamic_cast<const EquippableGood*>(&changed);
    if (newBalance == 0 && equippableGood && changes.isEquipped(*this, id)) {
        planEquipped(changes, *equippableGood, false);
    }
}

void ProgressStore::equip(const std::string& goodIdentifier) {
    const EquippableGood& good = equippable(goodIdentifier);
    // Leaves before the category rule is applied, so equipping an equipped good does not unequip
    // its neighbours.
    if (equipped_.count(goodIdentifier)) {
        return;
    }
    ChangeSet changes;
    planEquip(changes, good);
    apply(changes);
}

void ProgressStore::planEquip(ChangeSet& changes, const EquippableGood& good) {
    const std::string& goodIdentifier = good.identifier();
    // Asks for the planned balance, which lets grantOnce() give a good and equip it in the same
    // change.
    if (changes.balance(*this, goodIdentifier) < 1) {
        throw InvalidOperationException(goodIdentifier + ": cannot equip a good that is not owned");
    }
    // Under this model the good replaces the equipped goods in every category that lists it, not
    // just the first.
    if (good.equippingModel() == EquippingModel::Category) {
        for (const auto& listed : categories_) {
            if (!listed->contains(goodIdentifier)) {
                continue;
            }
            for (const auto& other : listed->itemIdentifiers()) {
                // Testing for equipped first keeps equippable() from raising on category entries
                // that cannot be equipped, such as a currency.
                if (other != goodIdentifier && changes.isEquipped(*this, other)) {
                    planEquipped(changes, equippable(other), false);
                }
            }
        }
    }
    // Planned last, so listeners hear of the goods being replaced before the new one.
    planEquipped(changes, good, true);
}

void ProgressStore::unequip(const std::string& goodIdentifier) {
    const EquippableGood& good = equippable(goodIdentifier);
    ChangeSet changes;
    planEquipped(changes, good, false);
    apply(changes);
}

// Plans nothing if the good is already in the wanted state, which is why unequip() needs no check
// of its own.
void ProgressStore::planEquipped(ChangeSet& changes, const EquippableGood& good, bool equipped) {
    const std::string& id = good.identifier();
    if (changes.isEquipped(*this, id) == equipped) {
        return;
    }
    changes.equipped[id] = equipped;
    changes.writes.push_back([id, equipped](ProgressDatabase& db) { db.saveEquipped(id, equipped); });
    changes.updates.push_back([this, id, equipped] {
        if (equipped) {
            equipped_.insert(id);
        } else {
            equipped_.erase(id);
        }
    });
    auto& event = equipped ? goodEquipped : goodUnequipped;
    // Capturing a reference by reference binds to the object it names, here the store's event and
    // the catalogue's good, so the lambda stays valid after this function returns.
    changes.notices.push_back([&event, &good] { event.raise(good); });
}

bool ProgressStore::isEquipped(const std::string& goodIdentifier) const {
    item(goodIdentifier);
    return equipped_.count(goodIdentifier) > 0;
}

// Answers the first match in the category's own order, which matters when goods that do not
// replace each other are equipped together. An unknown category raises.
const EquippableGood* ProgressStore::equippedGood(const std::string& categoryName) const {
    for (const auto& id : category(categoryName).itemIdentifiers()) {
        if (equipped_.count(id)) {
            return dynamic_cast<const EquippableGood*>(items_.at(id));
        }
    }
    return nullptr;
}

void ProgressStore::buy(const std::string& goodIdentifier, const std::string& payload) {
    const StoreItem& bought = item(goodIdentifier);
    const auto* good = dynamic_cast<const Good*>(&bought);
    if (!good || !good->purchase()) {
        throw InvalidOperationException(goodIdentifier + ": the item has no price and cannot be bought");
    }
    const ItemPurchase& price = *good->purchase();
    const StoreItem& paidWith = item(price.itemIdentifier());
    const int funds = balances_.at(price.itemIdentifier());
    // Checked before anything is planned, because planBalance() takes whatever balance it is
    // handed.
    if (funds < price.amount()) {
        throw InsufficientFundsException(goodIdentifier + ": costs " + priceText(goodIdentifier) + ", the balance is " +
                                         std::to_string(funds));
    }
    ChangeSet changes;
    planBalance(changes, paidWith, funds - price.amount());
    // Read from the change set after the payment is planned, so a good priced in itself comes out
    // right: holding 5 at a price of 2 plans 3 and then 4.
    planBalance(changes, *good, saturatingAdd(changes.balance(*this, goodIdentifier), 1));
    apply(changes);
    Log::debug("Bought {} for {} (payload \"{}\")", goodIdentifier, priceText(goodIdentifier), payload);
}

bool ProgressStore::grantOnce(const std::string& grant, const std::vector<std::pair<std::string, int>>& gifts,
                              const std::vector<std::string>& equips) {
    if (granted_.count(grant)) {
        return false;
    }
    ChangeSet changes;
    // Gifts come before equips, since planEquip() demands a planned balance of at least 1. An
    // identifier listed twice is given both amounts.
    for (const auto& [id, amount] : gifts) {
        planGive(changes, id, amount);
    }
    for (const auto& id : equips) {
        planEquip(changes, equippable(id));
    }
    // Recorded in the same transaction as the gifts, even if there are none. If planning or the
    // commit raises, the grant stays unmade and can be tried again.
    changes.writes.push_back([grant](ProgressDatabase& db) { db.saveGrant(grant); });
    changes.updates.push_back([this, grant] { granted_.insert(grant); });
    apply(changes);
    return true;
}

std::string ProgressStore::priceText(const std::string& goodIdentifier) const {
    const auto* good = dynamic_cast<const Good*>(&item(goodIdentifier));
    if (!good || !good->purchase()) {
        return {};
    }
    return std::to_string(good->purchase()->amount()) + " " + item(good->purchase()->itemIdentifier()).name();
}

// ---- both ----

void ProgressStore::apply(ChangeSet& changes) {
    // Some changes have nothing to store, such as ending a level uncompleted, and need no
    // transaction.
    if (!changes.writes.empty()) {
        database_->inTransaction([&] {
            for (const auto& write : changes.writes) {
                write(*database_);
            }
        });
    }
    // Reached only once the transaction has returned normally; a failed commit leaves by exception
    // before memory is touched.
    for (const auto& update : changes.updates) {
        update();
    }
    // File and memory are final by now, so a listener may call back into the store; that call
    // builds and applies its own change set before the remaining notices here go out. An exception
    // leaving this loop skips those notices but undoes nothing.
    for (const auto& notice : changes.notices) {
        notice();
    }
}

void ProgressStore::flush() {
    database_->checkpoint();
}

} // namespace Platform::Store
