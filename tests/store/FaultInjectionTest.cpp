#include "StoreFixture.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

using namespace StoreTesting;

namespace {

// A file system layer over the default one that fails the N-th write or sync, as a full or
// failing disk would. Each opened file keeps the default layer's own state; only its method table
// is swapped for a copy whose write and sync count first.
namespace Faults {

sqlite3_vfs* real = nullptr;
sqlite3_vfs layer;
int failAt = 0; // 0: nothing fails
int calls = 0;

struct Methods {
    const sqlite3_io_methods* original;
    sqlite3_io_methods wrapped;
};
std::vector<std::unique_ptr<Methods>> tables;

const sqlite3_io_methods& original(sqlite3_file* file) {
    for (const auto& table : tables) {
        if (&table->wrapped == file->pMethods) {
            return *table->original;
        }
    }
    std::abort();
}

bool failsNow() {
    return ++calls == failAt;
}

int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    return failsNow() ? SQLITE_IOERR_WRITE : original(file).xWrite(file, data, amount, offset);
}

int sync(sqlite3_file* file, int flags) {
    return failsNow() ? SQLITE_IOERR_FSYNC : original(file).xSync(file, flags);
}

int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    const int result = real->xOpen(real, name, file, flags, outFlags);
    if (file->pMethods) {
        Methods* table = nullptr;
        for (const auto& known : tables) {
            if (known->original == file->pMethods) {
                table = known.get();
            }
        }
        if (!table) {
            tables.push_back(std::make_unique<Methods>(Methods{file->pMethods, *file->pMethods}));
            table = tables.back().get();
            table->wrapped.xWrite = write;
            table->wrapped.xSync = sync;
        }
        file->pMethods = &table->wrapped;
    }
    return result;
}

// The layer is the default while one lives.
struct Installed {
    Installed() {
        real = sqlite3_vfs_find(nullptr);
        layer = *real;
        layer.zName = "tessaro-faults";
        layer.xOpen = open;
        sqlite3_vfs_register(&layer, 1);
    }
    ~Installed() {
        sqlite3_vfs_register(real, 1);
        sqlite3_vfs_unregister(&layer);
    }
};

} // namespace Faults

using State = std::tuple<bool, int, bool, int, int, bool, std::optional<double>>;

State stateOf(S::ProgressStore& store) {
    return {store.isEquipped("hero_a"),
            store.balance("hero_a"),
            store.isGranted("first_run"),
            store.balance("revive"),
            store.balance("coins"),
            store.findLevel(levelId(0))->isCompleted(),
            store.findScore(coinScoreId(0))->latestScore()};
}

// A first run's grant, coins, a purchase and a level completion, with the N-th write or sync of
// the file failing for every N the run makes: each failure leaves a file that opens, passes its
// integrity check and holds each change whole or not at all.
TEST(FaultInjectionTest, AFailedWriteOrSyncLeavesEachChangeWholeOrNotAtAll) {
    const std::vector<State> steps = {
        {false, 0, false, 0, 0, false, std::nullopt},
        {true, 1, true, 5, 0, false, std::nullopt},
        {true, 1, true, 5, 10, false, std::nullopt},
        {true, 1, true, 6, 5, false, std::nullopt},
        {true, 1, true, 6, 9, true, 4.0},
    };
    TestCatalogue catalogue;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("failing write or sync " + std::to_string(n));
        TestSupport::TempDir dir("faults");
        const auto path = dir.path() / "progress.db";
        size_t reached = 0;
        bool failed = false;
        {
            Faults::Installed installed;
            Faults::failAt = n;
            Faults::calls = 0;
            std::unique_ptr<S::ProgressStore> store;
            try {
                store = std::make_unique<S::ProgressStore>(path);
                store->initializeProgression(buildTree());
                store->initializeEconomy(catalogue);
                reached = 1;
                store->grantOnce("first_run", {{"hero_a", 1}, {"revive", 5}}, {"hero_a"});
                reached = 2;
                store->give("coins", 10);
                reached = 3;
                store->buy("revive");
                reached = 4;
                S::Level& level = *store->findLevel(levelId(0));
                ASSERT_TRUE(level.start());
                store->findScore(coinScoreId(0))->setTempScore(4);
                level.end(true);
                store->flush();
                reached = 5;
            } catch (const std::exception&) {
                failed = true;
            }
            Faults::failAt = 0;
            store.reset();
        }
        if (!failed) {
            EXPECT_GT(n, 5) << "the run writes";
            break;
        }
        {
            SQLite::Database check(path, SQLite::OPEN_READWRITE);
            EXPECT_EQ(check.execAndGet("PRAGMA integrity_check").getString(), "ok");
        }
        S::ProgressStore store(path);
        store.initializeProgression(buildTree());
        store.initializeEconomy(catalogue);
        EXPECT_FALSE(std::filesystem::exists(path.string() + ".corrupt-1"));
        const State found = stateOf(store);
        // Whole means as before the change that raised, or as after it.
        const size_t before = reached == 0 ? 0 : reached - 1;
        const size_t after = std::min(reached, steps.size() - 1);
        const bool whole = found == steps[before] || found == steps[after];
        EXPECT_TRUE(whole) << "stopped after step " << reached;
    }
}

} // namespace
