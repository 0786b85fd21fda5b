/*
 * Exercises a key-value text store kept in a SQLite file: reading and deleting keys, keeping them
 * across a reopen, and opening files that are broken or too new. The fixture supplies just a path,
 * and a test creates the store itself, often in an inner scope whose end closes the file so that
 * its bytes or tables can be changed. A broken file must be set aside under a numbered name and
 * replaced by an empty one, while a newer schema must be refused and left in place.
 */
#include "platform/store/SettingsStore.h"
#include "platform/Errors.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using Platform::SettingsStore;
using TestSupport::LogCapture;

namespace {

// Creates no store, since several tests have to prepare or damage the file before one opens it.
class SettingsStoreTest : public ::testing::Test {
protected:
    TestSupport::TempDir dir{"settings"};
    std::filesystem::path path() const { return dir.path() / "settings.db"; }
};

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    // Opening for output empties an existing file first, so the old content is replaced and not
    // just overwritten at the start.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(SettingsStoreTest, KeepsTextByKey) {
    SettingsStore settings(path());
    EXPECT_FALSE(settings.hasKey("volume"));
    // With no such key, the caller's default comes back; once a value is stored, the same default
    // is ignored.
    EXPECT_EQ(settings.getString("volume", "0.8"), "0.8");

    settings.setString("volume", "0.5");
    settings.setString("volume", "0.25");
    settings.setString("empty", "");
    EXPECT_TRUE(settings.hasKey("volume"));
    EXPECT_EQ(settings.getString("volume", "0.8"), "0.25");
    // An empty value is a value, not a missing key.
    EXPECT_TRUE(settings.hasKey("empty"));
    EXPECT_EQ(settings.getString("empty", "default"), "");

    settings.deleteKey("volume");
    // Deleting a key that was never set is accepted without an exception.
    settings.deleteKey("never-set");
    EXPECT_FALSE(settings.hasKey("volume"));
    // Without a default argument a missing key reads as empty text, so hasKey() is the way to tell
    // it from a stored empty value.
    EXPECT_EQ(settings.getString("volume"), "");
}

TEST_F(SettingsStoreTest, PrefixDeleteMatchesLiterally) {
    SettingsStore settings(path());
    // The near misses are picked for a match done with SQL's LIKE, where "_" stands for one
    // character, "%" for a run of them, and ASCII case is ignored. "kXvXstorageXprefsXa" and the
    // upper-case key would then fall to the first prefix, "100x_done" and "1000_done" to the
    // second.
    const std::vector<std::string> keys = {"k_v_storage_prefs_music",
                                           "k_v_storage_prefs_sound",
                                           "kXvXstorageXprefsXa",
                                           "k_v_storage_other",
                                           "K_V_STORAGE_PREFS_LOUD",
                                           "100%_done",
                                           "100x_done",
                                           "1000_done"};
    for (const auto& key : keys) {
        settings.setString(key, "x");
    }
    settings.deleteKeysWithPrefix("k_v_storage_prefs_");
    settings.deleteKeysWithPrefix("100%");

    std::vector<std::string> left;
    // Collects the survivors in the order of keys, so the expected list has to follow that order.
    for (const auto& key : keys) {
        if (settings.hasKey(key)) {
            left.push_back(key);
        }
    }
    // "_" and "%" are not wildcards, and the match is case-sensitive.
    EXPECT_EQ(left, (std::vector<std::string>{"kXvXstorageXprefsXa", "k_v_storage_other", "K_V_STORAGE_PREFS_LOUD",
                                              "100x_done", "1000_done"}));
}

TEST_F(SettingsStoreTest, SurvivesReopen) {
    {
        SettingsStore settings(path());
        settings.setString("flushed", "1");
        settings.flush();
        // Written after the flush and followed by no other, so closing the store must be enough to
        // keep it.
        settings.setString("written", "2");
        settings.setString("gone", "3");
        settings.deleteKey("gone");
    }
    SettingsStore reopened(path());
    EXPECT_EQ(reopened.getString("flushed"), "1");
    EXPECT_EQ(reopened.getString("written"), "2");
    EXPECT_FALSE(reopened.hasKey("gone"));
}

TEST_F(SettingsStoreTest, CorruptFileIsKeptAsideAndAFreshOneStarts) {
    LogCapture log;
    const std::string garbage(4096, '\x5a');
    // Two rounds show that the second broken file gets the next number and does not replace the
    // first one kept.
    for (int n = 1; n <= 2; ++n) {
        // In the second round this overwrites the working file of the first, whose store closed at
        // the end of the loop body.
        writeBytes(path(), garbage);
        SettingsStore settings(path());
        const auto aside = std::filesystem::path(path().string() + ".corrupt-" + std::to_string(n));
        EXPECT_EQ(readBytes(aside), garbage) << "the broken file must be kept as it was";
        // One capture spans both rounds, but the aside path with its number ties the match to the
        // current round.
        EXPECT_NE(log.lineWith({"\"" + path().string() + "\"", "\"" + aside.string() + "\""}), "");
        EXPECT_FALSE(settings.hasKey("anything"));
        settings.setString("fresh", "yes");
        EXPECT_EQ(settings.getString("fresh"), "yes");
    }
}

// A sound header over damaged pages: found by the integrity check, not by the header.
TEST_F(SettingsStoreTest, DamagedPagesAreFoundAndTheFileKeptAside) {
    {
        SettingsStore settings(path());
        // 200 values of 100 characters make at least 20000 bytes, well over the three 4096-byte
        // blocks that the damage below relies on.
        for (int i = 0; i < 200; ++i) {
            settings.setString("key" + std::to_string(i), std::string(100, 'v'));
        }
    }
    std::string bytes = readBytes(path());
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Bytes 4096 to 12287 are overwritten. The first 4096 stay intact, header included, so the
    // file still looks like a database when it is opened.
    std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\x7f');
    writeBytes(path(), bytes);

    LogCapture log;
    SettingsStore settings(path());
    EXPECT_TRUE(std::filesystem::exists(path().string() + ".corrupt-1"));
    EXPECT_NE(log.lineWith({"cannot be used", path().string() + ".corrupt-1"}), "");
    // The replacement starts empty; keys are not carried over from the damaged file.
    EXPECT_FALSE(settings.hasKey("key0"));
}

TEST_F(SettingsStoreTest, NewerSchemaIsRefusedAndLeftAlone) {
    {
        SettingsStore settings(path());
        settings.setString("key", "value");
    }
    {
        SQLite::Database db(path(), SQLite::OPEN_READWRITE);
        // Marks the file as written by a far later schema while its data stays intact.
        db.exec("UPDATE schema_version SET version = 99");
    }
    EXPECT_THROW(SettingsStore{path()}, Platform::InvalidOperationException);
    // A newer file is not a broken one, so it must stay where it is, without a copy set aside.
    EXPECT_FALSE(std::filesystem::exists(path().string() + ".corrupt-1"));
}

} // namespace
