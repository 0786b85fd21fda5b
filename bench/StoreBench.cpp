/*
 * Measures the progress store against a database in a temporary folder: counting scores in memory,
 * committing a finished level, and opening with initialisation. The benchmarks declare a
 * BenchFolder first and then get the store and its world tree from openStore, so destruction in
 * reverse order closes the store before the folder is deleted. The ids composed in buildTree and
 * listed in BenchCatalogue are the ones the benchmarks look up, so a renamed id has to change in
 * both places.
 */
#include "platform/store/ProgressStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace S = Platform::Store;

namespace {

// The size of the game's economy: 2 currencies, 5 goods, 4 categories.
class BenchCatalogue : public S::ICatalogue {
public:
    int GetVersion() const override { return 1; }
    std::vector<std::shared_ptr<const S::Currency>> GetCurrencies() const override {
        return {std::make_shared<S::Currency>("coins", "Coins", ""),
                std::make_shared<S::Currency>("cubes", "Cubes", "")};
    }
    std::vector<std::shared_ptr<const S::Good>> GetGoods() const override {
        return {std::make_shared<S::EquippableGood>("hero", "Hero", "", S::EquippingModel::Category,
                                                    S::ItemPurchase("coins", 1)),
                std::make_shared<S::SingleUseGood>("revive", "Revive", "", S::ItemPurchase("coins", 5)),
                std::make_shared<S::EquippableGood>("blue_key", "Blue Key", "", S::EquippingModel::Local,
                                                    S::ItemPurchase("coins", 100)),
                std::make_shared<S::EquippableGood>("red_key", "Red Key", "", S::EquippingModel::Local,
                                                    S::ItemPurchase("coins", 100)),
                std::make_shared<S::SingleUseGood>("ammo", "Ammo", "", S::ItemPurchase("coins", 100))};
    }
    std::vector<std::shared_ptr<const S::Category>> GetCategories() const override {
        using Ids = std::vector<std::string>;
        // Categories hold plain ids, and these may name currencies as well as goods: "coins" and
        // "cubes" sit beside the good "revive".
        return {std::make_shared<S::Category>("General", Ids{"revive", "coins", "cubes"}),
                std::make_shared<S::Category>("Character", Ids{"hero"}),
                std::make_shared<S::Category>("Keys", Ids{"blue_key", "red_key"}),
                std::make_shared<S::Category>("Collectables", Ids{"ammo"})};
    }
};

// One world of ten gated levels with a coin and a cube score each.
std::shared_ptr<S::World> buildTree() {
    auto root = std::make_shared<S::World>("root");
    auto& world = root->addWorld(std::make_unique<S::World>("World_0"));
    // Prototypes for the scores of all ten levels. Their last argument matches a currency id of
    // BenchCatalogue.
    const S::Score coins("coin_score", "Coins", true, std::string("coins"));
    const S::Score cubes("cube_score", "Cubes", true, std::string("cubes"));
    for (int l = 0; l < 10; ++l) {
        const std::string id = "Level_0_" + std::to_string(l);
        auto& level = world.addWorld(std::make_unique<S::Level>(id));
        // Cloning under a new id keeps scores apart between levels, for example "Level_0_3_coins"
        // and "Level_0_4_coins".
        level.addScore(coins.clone(id + "_coins"));
        level.addScore(cubes.clone(id + "_cubes"));
        // Level 0 gets no gate, as it has no predecessor; "Level_0_1_gate" names Level_0_0, and so
        // on up the chain.
        if (l > 0) {
            level.setGate(std::make_unique<S::WorldCompletionGate>(id + "_gate", "Level_0_" + std::to_string(l - 1)));
        }
    }
    return root;
}

class BenchFolder {
public:
    // The process id keeps benchmark processes running at the same time apart. Leftovers under the
    // same name are removed first, so the store starts without old progress.
    BenchFolder() : path_(std::filesystem::temp_directory_path() / ("tessaro-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    std::filesystem::path database() const { return path_ / "progress.db"; }
    // Removes the database together with the write-ahead log and shared-memory files that SQLite
    // keeps next to it. A file that does not exist is no error here. Close the store before
    // calling this.
    void clear() const {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(database().string() + suffix);
        }
    }

private:
    std::filesystem::path path_;
};

// Hands the new tree back through root, replacing what the caller held there, so the caller shares
// ownership of it with whatever the store keeps.
std::unique_ptr<S::ProgressStore> openStore(const std::filesystem::path& path, std::shared_ptr<S::World>& root) {
    auto store = std::make_unique<S::ProgressStore>(path);
    root = buildTree();
    store->initializeProgression(root);
    store->initializeEconomy(BenchCatalogue());
    return store;
}

// Counting collectables during play: memory only, budget 1 ms per 10,000.
void BM_StoreTempScoreIncrements(benchmark::State& state) {
    BenchFolder folder;
    std::shared_ptr<S::World> root;
    auto store = openStore(folder.database(), root);
    S::Score& score = *store->findScore("Level_0_0_coins");
    store->findLevel("Level_0_0")->start();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            score.increaseTempScore(1);
        }
        // Makes the total observable, so the compiler cannot drop the increments as unused work.
        benchmark::DoNotOptimize(score.tempScore());
    }
    // Reports a rate per single increment, although one iteration makes 10,000 of them.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_StoreTempScoreIncrements)->Unit(benchmark::kMicrosecond);

// Ending a level as completed: two scores, two balances, the count and a gate in one transaction.
// Budget: median 5 ms.
void BM_StoreLevelCompletionCommit(benchmark::State& state) {
    BenchFolder folder;
    std::shared_ptr<S::World> root;
    auto store = openStore(folder.database(), root);
    S::Level& level = *store->findLevel("Level_0_0");
    S::Score& coins = *store->findScore("Level_0_0_coins");
    S::Score& cubes = *store->findScore("Level_0_0_cubes");
    for (auto _ : state) {
        // Every iteration ends the level, so it is started again before the temporary scores are
        // set. From the second iteration on, the level has been completed before.
        level.start();
        coins.setTempScore(12);
        cubes.setTempScore(2);
        level.end(true);
    }
}
// Wall time includes waiting for the disk, which CPU time would miss. The five repetitions are
// there for the median that the budget names.
BENCHMARK(BM_StoreLevelCompletionCommit)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Start-up: open the file and initialise tree and catalogue, on the first run (arg 0) and on a
// later one with progress in the file (arg 1). Budget 10 ms.
void BM_StoreOpenAndInitialise(benchmark::State& state) {
    BenchFolder folder;
    const bool laterRun = state.range(0) == 1;
    // The inner scope closes the seeding store before the first timed open.
    if (laterRun) {
        std::shared_ptr<S::World> root;
        auto store = openStore(folder.database(), root);
        store->give("coins", 40);
        // Ascending order matters: each level's gate names the one before, so Level_0_4 follows
        // the completion of Level_0_3. The coin scores run from 0 to 9.
        for (int l = 0; l < 10; ++l) {
            S::Level& level = *store->findLevel("Level_0_" + std::to_string(l));
            level.start();
            store->findScore(level.identifier() + "_coins")->setTempScore(l);
            level.end(true);
        }
    }
    for (auto _ : state) {
        std::shared_ptr<S::World> root;
        auto store = openStore(folder.database(), root);
        benchmark::DoNotOptimize(store->balance("coins"));
        state.PauseTiming();
        // The store has to be closed before clear deletes its files. Both happen untimed, so only
        // opening, initialising and one balance read are meant to count. With arg 1 the file
        // stays, and each iteration reopens the same progress.
        store.reset();
        if (!laterRun) {
            folder.clear();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoreOpenAndInitialise)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
