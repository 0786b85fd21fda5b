/*
 * Checks what the store writes to its SQLite file and how it behaves when that file is unusable or
 * a write fails. The usual pattern is to change progress, call reopen() to get a new store and a
 * new tree on the same file, and read the values back. Failures are staged from outside, through a
 * second SQLite connection or by overwriting the file, in a scope that closes that access before
 * the store goes on. Damaged files are expected to be renamed with a numbered suffix and logged,
 * while failed writes and foreign objects at the path are expected to throw.
 */
#include "StoreFixture.h"
#include "support/LogCapture.h"

#include <SQLiteCpp/Database.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

using namespace StoreTesting;

namespace {

using PersistenceTest = StoreTest;

TEST_F(PersistenceTest, ProgressSurvivesARestart) {
    store->give("hero_a", 1);
    store->equip("hero_a");
    store->give("blue_key", 1);
    store->equip("blue_key");
    store->give("red_key", 1);
    play(0, 5, 1);
    play(1, 3.5, 2);
    play(0, 2, 0);
    store->buy("revive");
    // Mid-level values are for this run only.
    ASSERT_TRUE(level(2).start());
    // Set but never committed, since level 2 is left running; after the restart it must be back at
    // 0 with no latest score.
    coinScore(2).setTempScore(9);

    reopen();
    // The 3.5 coins pay out 3 and "revive" costs 5, which leaves 5. give() charges nothing, so the
    // priced hero_a does not lower the sum.
    EXPECT_EQ(store->balance("coins"), 5 + 3 + 2 - 5);
    EXPECT_EQ(store->balance("gems"), 3);
    EXPECT_EQ(store->balance("revive"), 1);
    EXPECT_EQ(store->equippedGood("Character")->identifier(), "hero_a");
    EXPECT_TRUE(store->isEquipped("blue_key"));
    EXPECT_FALSE(store->isEquipped("red_key"));

    EXPECT_EQ(level(0).completionCount(), 2);
    EXPECT_EQ(level(1).completionCount(), 1);
    EXPECT_FALSE(level(2).isCompleted());
    // The second play of level 0 brought 2 coins after 5, so latest and record differ and a mix-up
    // between the two stored values would show.
    EXPECT_EQ(coinScore(0).latestScore(), 2);
    EXPECT_EQ(coinScore(0).recordScore(), 5);
    EXPECT_EQ(coinScore(1).recordScore(), 3.5);
    EXPECT_TRUE(store->findGate(gateId(1))->isOpen());
    EXPECT_TRUE(store->findGate(gateId(2))->isOpen());
    EXPECT_TRUE(level(2).canStart());

    EXPECT_EQ(level(2).state(), S::LevelState::Idle);
    EXPECT_EQ(coinScore(2).tempScore(), 0);
    EXPECT_EQ(coinScore(2).latestScore(), std::nullopt);
}

TEST_F(PersistenceTest, ProgressOfLevelsAShorterTreeLacksIsKept) {
    play(0, 0, 0);
    play(1, 0, 0);
    play(2, 4, 0);
    // The two-level tree has no Level_0_2, but its rows must stay in the file. Playing level 0 in
    // between makes sure that a save from the shorter tree does not drop them.
    reopen(2);
    EXPECT_EQ(store->findLevel(levelId(2)), nullptr);
    play(0, 1, 0);
    reopen(3);
    EXPECT_TRUE(level(2).isCompleted());
    EXPECT_EQ(coinScore(2).recordScore(), 4);
    EXPECT_EQ(level(0).completionCount(), 2);
}

TEST_F(PersistenceTest, AFailedWriteLeavesStoreAndFileAsTheyWere) {
    {
        SQLite::Database side(dbPath(), SQLite::OPEN_READWRITE);
        // The trigger makes inserts into this one table fail while other writes still succeed, so
        // the failure comes partway through the save.
        side.exec("CREATE TRIGGER refuse BEFORE INSERT ON completions BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");
    }
    ASSERT_TRUE(level(0).start());
    coinScore(0).setTempScore(4);
    // Attached after the start and the score change, so a line in it could come only from the
    // failed end().
    EventRecorder recorder(*store);

    // The scores and balances are written before the completion that fails.
    EXPECT_THROW(level(0).end(true), std::runtime_error);
    EXPECT_TRUE(recorder.lines.empty());
    EXPECT_EQ(level(0).state(), S::LevelState::Running);
    EXPECT_EQ(coinScore(0).tempScore(), 4);
    EXPECT_EQ(coinScore(0).latestScore(), std::nullopt);
    EXPECT_EQ(store->balance("coins"), 0);

    // The checks above read the store's memory; a new store shows that the file holds none of the
    // partial save either.
    reopen();
    EXPECT_EQ(coinScore(0).latestScore(), std::nullopt);
    EXPECT_EQ(store->balance("coins"), 0);
    {
        SQLite::Database side(dbPath(), SQLite::OPEN_READWRITE);
        side.exec("DROP TRIGGER refuse");
    }
    // With the trigger gone the same play succeeds, so the earlier failure left neither a lock nor
    // a half-written state behind.
    play(0, 4, 0);
    reopen();
    EXPECT_EQ(store->balance("coins"), 4);
    EXPECT_TRUE(level(0).isCompleted());
}

TEST_F(PersistenceTest, AFailedWriteNamesTheFileInPlainWords) {
    {
        SQLite::Database side(dbPath(), SQLite::OPEN_READWRITE);
        side.exec("CREATE TRIGGER refuse BEFORE INSERT ON balances BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");
    }
    try {
        // The message must carry the file's path and a plain phrase, while the trigger's own text
        // must not reach it.
        store->give("coins", 1);
        FAIL() << "the write went through";
    } catch (const std::exception& error) {
        const std::string said = error.what();
        EXPECT_NE(said.find(dbPath().string()), std::string::npos) << said;
        EXPECT_NE(said.find("the save file cannot be used"), std::string::npos) << said;
        EXPECT_EQ(said.find("disk trouble"), std::string::npos) << "SQLite's words are for the log: " << said;
    }
    EXPECT_EQ(store->balance("coins"), 0);
}

TEST_F(PersistenceTest, CorruptFileIsKeptAsideAndAFreshStoreStarts) {
    play(0, 5, 0);
    // The store has to close the file before its bytes are replaced underneath it.
    store.reset();
    const std::string garbage = "this is not a database, just some bytes " + std::string(3000, '\x13');
    std::ofstream(dbPath(), std::ios::binary) << garbage;
    // SQLite keeps its write-ahead log in a file of the same name plus "-wal". Both are spoiled,
    // and both must be moved.
    std::ofstream(dbPath().string() + "-wal", std::ios::binary) << garbage;

    TestSupport::LogCapture log;
    open();
    const std::filesystem::path aside = dbPath().string() + ".corrupt-1";
    std::ifstream kept(aside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
    // The suffix goes after the new name, "progress.db.corrupt-1-wal", so the set-aside database
    // and its log still belong together.
    EXPECT_TRUE(std::filesystem::exists(aside.string() + "-wal"))
        << "a stale log must not be replayed into the new file";
    // The quotes matter: the original path is a prefix of the new one, so without its closing
    // quote a line naming just the new path would match both parts.
    EXPECT_NE(log.lineWith({"\"" + dbPath().string() + "\"", "\"" + aside.string() + "\""}), "");

    EXPECT_EQ(store->balance("coins"), 0);
    EXPECT_FALSE(level(0).isCompleted());
    play(0, 2, 0);
    reopen();
    EXPECT_EQ(store->balance("coins"), 2);
}

} // namespace

// A file whose tables are not what its schema version says is set aside like a corrupt one.
TEST_F(PersistenceTest, FileWhoseTablesDoNotMatchItsVersionIsKeptAside) {
    // One damage removes a table, the other keeps the table's name but changes its columns, so
    // looking for names alone would miss the second.
    const char* damages[] = {
        "DROP TABLE balances",
        "DROP TABLE equipped; CREATE TABLE equipped (other TEXT)",
    };
    int n = 0;
    for (const char* damage : damages) {
        SCOPED_TRACE(damage);
        store.reset();
        {
            SQLite::Database side(dbPath(), SQLite::OPEN_READWRITE);
            side.exec(damage);
        }
        TestSupport::LogCapture log;
        ASSERT_NO_THROW(open());
        // The file set aside in the first round is still there, so the second round must pick
        // ".corrupt-2" and not overwrite it.
        const std::filesystem::path aside = dbPath().string() + ".corrupt-" + std::to_string(++n);
        EXPECT_TRUE(std::filesystem::exists(aside));
        EXPECT_NE(log.lineWith({"\"" + dbPath().string() + "\"", "\"" + aside.string() + "\""}), "");
        // Each round ends with a working file, which the next round then damages. The balance is 3
        // both times because the replacement starts empty.
        store->give("coins", 3);
        reopen();
        EXPECT_EQ(store->balance("coins"), 3);
    }
}

TEST_F(PersistenceTest, BalanceBeyondTheGamesRangeIsClampedWithAWarning) {
    store.reset();
    {
        SQLite::Database side(dbPath(), SQLite::OPEN_READWRITE);
        // One value is the largest 64-bit integer, the other is one more than an int can hold. A
        // plain conversion to int would turn them into -1 and -2147483648.
        side.exec("INSERT INTO balances (item_id, balance) VALUES ('coins', 9223372036854775807),"
                  " ('gems', 2147483648)");
    }
    TestSupport::LogCapture log;
    open();
    EXPECT_EQ(store->balance("coins"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->balance("gems"), std::numeric_limits<int>::max());
    EXPECT_NE(log.lineWith({"coins", "9223372036854775807"}), "");
}

// Something else where the file belongs is the player's to put right: the error names the file and
// says what is wrong, and nothing is moved aside or replaced.
TEST_F(PersistenceTest, SomethingElseInTheFilesPlaceRaisesInPlainWords) {
    // Each entry pairs the words expected in the error with a way to occupy the path: a link whose
    // target was never created, a directory, and a named pipe. The ASSERT in the last one leaves
    // just the lambda, not the test.
    const std::pair<const char*, std::function<void(const std::filesystem::path&)>> places[] = {
        {"which does not exist",
         [this](const std::filesystem::path& p) { std::filesystem::create_symlink(dir.path() / "gone", p); }},
        {"is not a file", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"is not a file", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const auto& [words, make] : places) {
        SCOPED_TRACE(words);
        store.reset();
        // Clears the previous database along with its side files, so the object made next is all
        // the store finds. remove_all takes a link itself and not its target, and handles
        // directories too.
        std::filesystem::remove_all(dbPath());
        std::filesystem::remove(dbPath().string() + "-wal");
        std::filesystem::remove(dbPath().string() + "-shm");
        make(dbPath());
        try {
            // The constructor throws before its result is assigned, so store stays null and the
            // reset() of the next round has nothing to do.
            open();
            ADD_FAILURE() << "opened";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("\"" + dbPath().string() + "\""), std::string::npos)
                << error.what();
            EXPECT_NE(std::string(error.what()).find(words), std::string::npos) << error.what();
        }
        EXPECT_FALSE(std::filesystem::exists(dbPath().string() + ".corrupt-1"));
        std::filesystem::remove_all(dbPath());
    }
}
