/*
 * Tests a store that keeps string pairs in an XML file and a hash of that file's bytes in a second
 * one. Tests work in the fixture's temporary folder, mostly with files whose stem is prefs. The
 * usual path is to store values in one object, save, then look at the raw bytes or read through a
 * new object, which has nothing cached and must answer from disk. Other tests plant broken,
 * foreign or leftover files first. Together they pin the file formats, the messages, the order of
 * a save's steps and what a failure leaves behind.
 */
#include "library/storage/XmlKeyValueStorage.h"

#include "library/cryptography/HashTools.h"
#include "platform/Errors.h"
#include "support/MessageOf.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>
#include <utility>
#include <vector>

using Varnel::Storage::XmlKeyValueStorage;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps carriage returns and line feeds as they are on disk. A file that can't be
// opened reads as an empty string without an error, so absence has to be checked with fs::exists
// instead.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is flushed and closed on return, so a storage object
// called next sees the full bytes. The length comes from the view, so NUL bytes inside the text
// are written too.
void writeBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string sha256(std::string_view text) {
    return Varnel::Cryptography::HashTools::computeHashHexString(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
        Varnel::Cryptography::HashType::SHA256);
}

using TestSupport::messageOf;

// The keys of the storage file's entries in file order.
std::vector<std::string> entryKeys(const fs::path& file) {
    pugi::xml_document document;
    // An EXPECT, since an ASSERT can't be used in a function that returns a value: a failed load
    // marks the test as failed and the loop runs over whatever was parsed.
    EXPECT_TRUE(document.load_file(file.c_str()));
    std::vector<std::string> keys;
    // Only direct children of the root are listed, not an entry inside a group. That is how the
    // test with hand-made files sees that a save has moved a nested entry to the top level.
    for (pugi::xml_node entry : document.document_element().children("entry")) {
        keys.emplace_back(entry.attribute("name").value());
    }
    return keys;
}

// The directory iterator holds a descriptor of its own while it counts, and that one is in the
// number too. Two calls carry the same extra, so their results can be compared.
std::size_t openFileCount() {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// A snapshot of a file that shows any rewrite: its bytes and its modification time.
struct FileState {
    std::string bytes;
    fs::file_time_type modified;
    bool operator==(const FileState&) const = default;
};

FileState stateOf(const fs::path& path) {
    return {readBytes(path), fs::last_write_time(path)};
}

class XmlKeyValueStorageTest : public ::testing::Test {
protected:
    // Makes a new object per call, with nothing cached. Calling storage() again in a test is
    // therefore how it checks the disk and not what an earlier object remembers.
    XmlKeyValueStorage storage(const std::string& name = "prefs") const {
        return XmlKeyValueStorage(folder.path().string(), name);
    }
    fs::path file(const std::string& extension) const { return folder.path() / ("prefs." + extension); }

    // A storage file holding the pairs, saved the way the game would save it.
    void saved(const std::vector<std::pair<std::string, std::string>>& pairs) const {
        XmlKeyValueStorage writer = storage();
        for (const auto& [key, value] : pairs) {
            writer.storeValue(key, value);
        }
        writer.save();
    }

    // Files from an earlier save with their times set back, so any rewrite shows in the time too.
    void agedFiles(const std::vector<fs::path>& files) const {
        for (const fs::path& path : files) {
            // A day is far more than the clock's step: a rewrite with equal bytes would bring the
            // time back to now and make two FileState values differ, even when the whole test runs
            // within one tick.
            fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(24));
        }
    }

    TestSupport::TempDir folder{"xml-storage"};
};

TEST_F(XmlKeyValueStorageTest, RefusesAnEmptyLocationOrName) {
    EXPECT_EQ(messageOf<Platform::ArgumentException>([] { XmlKeyValueStorage("", "prefs"); }),
              "XmlKeyValueStorage: location can't be empty or null.");
    EXPECT_EQ(messageOf<Platform::ArgumentException>([&] { XmlKeyValueStorage(folder.path().string(), ""); }),
              "XmlKeyValueStorage: name can't be empty or null.");
}

TEST_F(XmlKeyValueStorageTest, PathsReplaceOrAddTheExtension) {
    const fs::path base = folder.path();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"prefs", "prefs"}, {"prefs.xml", "prefs"}, {"my.prefs.dat", "my.prefs"}, {"prefs.kvs", "prefs"}};
    // Only the part after the last dot is replaced: my.prefs.dat gives my.prefs.kvs, my.prefs.kvt,
    // my.prefs.kvh and my.prefs.kvht. A name that already ends in the storage's own extension
    // stays as it is, so prefs and prefs.kvs share one set of files.
    for (const auto& [name, stem] : cases) {
        SCOPED_TRACE(name);
        const XmlKeyValueStorage named = storage(name);
        EXPECT_EQ(named.getStoragePath(), base / (stem + ".kvs"));
        EXPECT_EQ(named.getTempStoragePath(), base / (stem + ".kvt"));
        EXPECT_EQ(named.getHashPath(), base / (stem + ".kvh"));
        EXPECT_EQ(named.getTempHashPath(), base / (stem + ".kvht"));
    }
}

TEST_F(XmlKeyValueStorageTest, WritesTheStorageAndIntegrityFormat) {
    saved({{"volume", "0.5"}, {"music", "on"}});

    // Compared as one string, so the declaration, the two-space indent, the entry order and the
    // final line feed are all part of the format.
    const std::string text = readBytes(file("kvs"));
    EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                    "<storage>\n"
                    "  <entry name=\"volume\">0.5</entry>\n"
                    "  <entry name=\"music\">on</entry>\n"
                    "</storage>\n");
    // Rebuilds the hash from its rule instead of asking calculateStorageHash, so an error there
    // can't hide. The sum starts at -1, the count is one above the size, and the two decimal
    // numbers are joined as text before hashing.
    std::int64_t sum = -1;
    for (const char c : text) {
        // The rule counts bytes as 0 to 255. Without the cast a byte of 0x80 or more would be
        // negative where char is signed, and would lower the sum.
        sum += static_cast<unsigned char>(c);
    }
    const std::string hash = sha256(std::to_string(sum) + std::to_string(text.size() + 1));
    EXPECT_EQ(readBytes(file("kvh")), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                      "<integrity>" +
                                          hash + "</integrity>\n");
    EXPECT_FALSE(fs::exists(file("kvt")));
    EXPECT_FALSE(fs::exists(file("kvht")));
}

// Texts a file format loses most easily: whitespace a reader drops or folds, line ends it normalises,
// markup characters and text outside ASCII.
const std::vector<std::string> AWKWARD_TEXTS = {
    "0.5",
    " ",
    "   ",
    "\t",
    "\n",
    "\r\n",
    "\r",
    "line one\r\nline two\rline three\n",
    "  leading and trailing  ",
    " \t\n mixed \r\n\t ",
    "\"double\" and 'single' quotes",
    "a & b < c > d ]]> e",
    "&amp; &#13; &lt; not entities",
    "<entry name=\"x\">y</entry>",
    "h\xc3\xa9llo w\xc3\xb6rld \xe2\x9c\x93 \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf",
    "\x01\x02\x1f below space \x7f",
    "tab\tin\tthe\tmiddle",
};

// Each text is used as a value and as a key because XML treats the two places differently: a
// reader turns a raw tab or line feed in an attribute into a space, but keeps it in element text.
// An escape that is enough for one place can lose data in the other.
TEST_F(XmlKeyValueStorageTest, EveryTextComesBackExactlyAsValueAndAsKey) {
    {
        XmlKeyValueStorage writer = storage();
        // The texts are all different and none has the form value_N, so no store overwrites
        // another.
        for (std::size_t i = 0; i < AWKWARD_TEXTS.size(); ++i) {
            writer.storeValue("value_" + std::to_string(i), AWKWARD_TEXTS[i]);
            writer.storeValue(AWKWARD_TEXTS[i], "key_" + std::to_string(i));
        }
        writer.save();
    }
    // No raw carriage return is left for a reader to fold into a line feed.
    EXPECT_EQ(readBytes(file("kvs")).find('\r'), std::string::npos);

    // Read back, then saved again from what was read (the entries carried over from the file), then read.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        XmlKeyValueStorage reader = storage();
        for (std::size_t i = 0; i < AWKWARD_TEXTS.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(reader.getValue("value_" + std::to_string(i), std::nullopt), AWKWARD_TEXTS[i]);
            EXPECT_EQ(reader.getValue(AWKWARD_TEXTS[i], std::nullopt), "key_" + std::to_string(i));
        }
        reader.save();
        EXPECT_FALSE(reader.isIntegrityViolated());
    }
}

TEST_F(XmlKeyValueStorageTest, RefusesTextXmlCannotCarry) {
    // The explicit lengths matter: built from a plain literal, the first string would stop at its
    // NUL and become the acceptable text nul. Its length is 3 + 1 + 6 = 10. The later strings
    // break UTF-8 in different ways, each with few bytes.
    const std::vector<std::string> refused = {
        std::string("nul\0inside", 10),
        std::string(1, '\0'),
        "\xff",
        "caf\xe9",           // Latin-1, not UTF-8
        "\xc0\xaf",          // overlong
        "\xe0\x80\xaf",      // overlong
        "\xed\xa0\x80",      // a surrogate
        "\xf4\x90\x80\x80",  // past U+10FFFF
        "cut \xe2\x82",      // a sequence cut short
        "\x80 continuation", // a continuation byte alone
    };
    XmlKeyValueStorage refusing = storage();
    for (const std::string& text : refused) {
        SCOPED_TRACE(testing::PrintToString(text));
        // A value, a key and the key of a deletion are checked at the call itself, before the
        // cache changes. The caller thus learns which text is bad, and a later save isn't held up
        // by it.
        EXPECT_THROW(refusing.storeValue("key", text), Platform::ArgumentException);
        EXPECT_THROW(refusing.storeValue(text, "value"), Platform::ArgumentException);
        EXPECT_THROW(refusing.deleteValue(text), Platform::ArgumentException);
    }
    // The value is never shown in the message.
    EXPECT_EQ(messageOf<Platform::ArgumentException>([&] { refusing.storeValue("pin", "12\xff"); }),
              "XmlKeyValueStorage: the value of pin can't be kept in an XML file: it holds a NUL character or is not "
              "valid UTF-8.");
    // None of the refused calls left anything in the cache, so the save has nothing to write and
    // makes no file, not even an empty storage.
    EXPECT_FALSE(refusing.hasKey("key"));
    refusing.save();
    EXPECT_FALSE(fs::exists(file("kvs")));
}

TEST_F(XmlKeyValueStorageTest, RefusesAnEmptyKeyAndNeverFindsOne) {
    XmlKeyValueStorage keys = storage();
    EXPECT_EQ(messageOf<Platform::ArgumentException>([&] { keys.storeValue("", "v"); }),
              "XmlKeyValueStorage: invalid key provided: ");
    EXPECT_EQ(messageOf<Platform::ArgumentException>([&] { keys.deleteValue(""); }),
              "XmlKeyValueStorage: invalid key provided: ");
    // Storing and deleting refuse an empty key, but lookups answer as they do for a missing one.
    // The planted entry shows that this holds even when the file has an entry with an empty name.
    writeBytes(file("kvs"), "<storage><entry name=\"\">hidden</entry></storage>");
    EXPECT_FALSE(keys.hasKey(""));
    EXPECT_EQ(keys.getValue("", "default"), "default");
}

TEST_F(XmlKeyValueStorageTest, KeepsFileEntriesInOrderAndAppendsNewKeysInTheOrderTheyCame) {
    saved({{"a", "1"}, {"b", "2"}, {"c", "3"}});

    // An updated key keeps its place in the file, and new keys follow in the order of their first
    // store. Here a, b, c becomes a, b, c, d, e: b changes where it stands, and d stays ahead of e
    // although it is stored again after it.
    XmlKeyValueStorage updating = storage();
    updating.storeValue("d", "4");
    updating.storeValue("b", "20");
    updating.storeValue("e", "5");
    updating.storeValue("d", "40"); // a new value keeps the key's first place
    updating.save();

    EXPECT_EQ(entryKeys(file("kvs")), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    XmlKeyValueStorage reader = storage();
    EXPECT_EQ(reader.getValue("b", std::nullopt), "20");
    EXPECT_EQ(reader.getValue("d", std::nullopt), "40");
    EXPECT_EQ(reader.getValue("a", std::nullopt), "1");
}

TEST_F(XmlKeyValueStorageTest, StoringAnEmptyValueRemovesTheEntryOnSave) {
    saved({{"a", "1"}, {"b", "2"}});

    XmlKeyValueStorage clearing = storage();
    clearing.storeValue("a", "");
    clearing.storeValue("new", "");
    // Until the save the empty text is an ordinary cached value: hasKey is true and getValue gives
    // the empty string, not the default. The save then drops a from the file and doesn't add new,
    // and the same object stops reporting both, so the empty value doesn't stay cached either.
    EXPECT_TRUE(clearing.hasKey("a"));
    EXPECT_EQ(clearing.getValue("a", "d"), "");
    clearing.save();

    EXPECT_EQ(entryKeys(file("kvs")), std::vector<std::string>{"b"});
    EXPECT_FALSE(clearing.hasKey("a"));
    EXPECT_FALSE(clearing.hasKey("new"));
}

TEST_F(XmlKeyValueStorageTest, DeletedKeyAnswersNoValueUntilSavedThenIsGone) {
    saved({{"a", "1"}, {"b", "2"}});

    XmlKeyValueStorage deleting = storage();
    deleting.deleteValue("a");
    deleting.deleteValue("never_stored");
    deleting.storeValue("b", std::nullopt); // no value is a removal mark too
    // A removal mark answers as an entry without a value: hasKey is true, and getValue gives
    // nullopt and not the default d. This sets a key that waits for removal apart from one that
    // isn't there.
    EXPECT_TRUE(deleting.hasKey("a"));
    EXPECT_EQ(deleting.getValue("a", "d"), std::nullopt);
    EXPECT_EQ(deleting.getValue("b", "d"), std::nullopt);
    // Still in the file until the save.
    EXPECT_EQ(entryKeys(file("kvs")), (std::vector<std::string>{"a", "b"}));

    // With both entries removed the file stays, as a root without entries, and still matches its
    // hash. The marks are gone as well, including the one for a key that was never in the file, so
    // lookups give the default again.
    deleting.save();
    EXPECT_EQ(entryKeys(file("kvs")), std::vector<std::string>{});
    for (const char* key : {"a", "b", "never_stored"}) {
        EXPECT_FALSE(deleting.hasKey(key)) << key;
        EXPECT_EQ(deleting.getValue(key, "d"), "d") << key;
    }
    EXPECT_FALSE(deleting.isIntegrityViolated());
}

TEST_F(XmlKeyValueStorageTest, SaveWithNothingCachedLeavesEveryFileUntouched) {
    XmlKeyValueStorage unused = storage();
    unused.save();
    EXPECT_TRUE(fs::is_empty(folder.path()));

    saved({{"a", "1"}});
    // The leftover is a probe. A save with something cached removes it, so finding it unchanged
    // shows that this save stopped before its cleanup step.
    writeBytes(file("kvt"), "left over");
    agedFiles({file("kvs"), file("kvh"), file("kvt")});
    const FileState storageBefore = stateOf(file("kvs"));
    const FileState hashBefore = stateOf(file("kvh"));
    const FileState tempBefore = stateOf(file("kvt"));

    XmlKeyValueStorage reader = storage();
    // Asking for absent keys must not put anything in the cache, or the save below would rewrite
    // the files.
    EXPECT_FALSE(reader.hasKey("absent"));
    EXPECT_EQ(reader.getValue("absent", "d"), "d");
    reader.save();

    EXPECT_EQ(stateOf(file("kvs")), storageBefore);
    EXPECT_EQ(stateOf(file("kvh")), hashBefore);
    EXPECT_EQ(stateOf(file("kvt")), tempBefore);
}

TEST_F(XmlKeyValueStorageTest, IntegrityCheckFindsAnyChangedByteAndMissingFiles) {
    // Having neither file is a valid, empty state. It becomes a violation when just one of the two
    // is missing, as the end of this test shows, so the two files have to appear and disappear as
    // a pair.
    EXPECT_FALSE(storage().isIntegrityViolated()) << "neither file";

    saved({{"volume", "0.5"}});
    EXPECT_FALSE(storage().isIntegrityViolated()) << "untouched";

    const std::string original = readBytes(file("kvs"));
    // Flipping the lowest bit moves a byte by exactly one, so the sum changes by one while the
    // size stays: the smallest change the hash has to notice. Some of the results are no longer
    // well-formed XML, and the check still answers, since it hashes the storage file as bytes.
    for (std::size_t i = 0; i < original.size(); ++i) {
        std::string changed = original;
        changed[i] = static_cast<char>(changed[i] ^ 0x01);
        writeBytes(file("kvs"), changed);
        EXPECT_TRUE(storage().isIntegrityViolated()) << "byte " << i;
    }
    // The extra space adds 32 to the sum and 1 to the count.
    writeBytes(file("kvs"), original + " ");
    EXPECT_TRUE(storage().isIntegrityViolated()) << "a byte added";
    writeBytes(file("kvs"), original);
    EXPECT_FALSE(storage().isIntegrityViolated()) << "restored";

    const std::string hashFile = readBytes(file("kvh"));
    // A hash counts only as the text of an integrity root. The first case is a proper hash, but of
    // other bytes; the second has no text; the third holds the right hash, computed while the
    // original storage file is in place, under the wrong root.
    const std::vector<std::pair<std::string, std::string>> handMade = {
        {"another hash", "<integrity>" + sha256("2184") + "</integrity>"},
        {"an empty root", "<integrity/>"},
        {"another root", "<hash>" + storage().calculateStorageHash() + "</hash>"},
    };
    for (const auto& [label, text] : handMade) {
        writeBytes(file("kvh"), text);
        EXPECT_TRUE(storage().isIntegrityViolated()) << label;
    }

    fs::remove(file("kvh"));
    EXPECT_TRUE(storage().isIntegrityViolated()) << "integrity file missing";
    // Put back first, so that the storage file is the one thing missing in the last check.
    writeBytes(file("kvh"), hashFile);
    fs::remove(file("kvs"));
    EXPECT_TRUE(storage().isIntegrityViolated()) << "storage file missing";
}

TEST_F(XmlKeyValueStorageTest, HashesTheByteSumAndCountOfTheStorageFile) {
    // Without a file the sum and the count are both 0, joined as 00. That differs from an empty
    // file, which gives -1 and 1, joined as -11, so the hash tells the two states apart.
    EXPECT_EQ(storage().calculateStorageHash(), sha256("00")) << "no file";
    // 60 + 97 + 62 is 219, less one is 218, and three bytes count as 4, so the hashed text is
    // 2184.
    writeBytes(file("kvs"), std::string{60, 97, 62});
    EXPECT_EQ(storage().calculateStorageHash(), sha256("2184"));
    writeBytes(file("kvs"), "");
    EXPECT_EQ(storage().calculateStorageHash(), sha256("-11"));
    // Each byte counts as 255: 510 less one is 509, and two bytes count as 3, which gives 5093.
    writeBytes(file("kvs"), "\xff\xff");
    EXPECT_EQ(storage().calculateStorageHash(), sha256("5093"));
}

TEST_F(XmlKeyValueStorageTest, SaveRemovesLeftoverTemporaryFilesWithoutReadingThem) {
    saved({{"a", "1"}});
    // This leftover is a well-formed storage with an entry of its own. Had the save taken anything
    // from it, ghost would stand in the final list of keys next to a and b.
    writeBytes(file("kvt"), "<storage><entry name=\"ghost\">x</entry></storage>");
    writeBytes(file("kvht"), "partial");

    XmlKeyValueStorage writer = storage();
    writer.storeValue("b", "2");
    writer.save();

    EXPECT_FALSE(fs::exists(file("kvt")));
    EXPECT_FALSE(fs::exists(file("kvht")));
    EXPECT_EQ(entryKeys(file("kvs")), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(writer.isIntegrityViolated());
}

// The folder's own record of what happened to its files: a save that removed the old storage or
// integrity file before its replacement was in place shows a deletion of it.
class FolderEvents {
public:
    // Non-blocking mode is what ends take(): once the queue is empty the read fails instead of
    // waiting. The watch starts here, so whatever happened in the folder before the object was
    // built stays out of the record.
    explicit FolderEvents(const fs::path& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(fd_, 0);
        EXPECT_GE(inotify_add_watch(fd_, folder.c_str(), IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CREATE), 0);
    }
    ~FolderEvents() { ::close(fd_); }
    // The object owns the descriptor, and the destructor of a copy would close it a second time.
    FolderEvents(const FolderEvents&) = delete;
    FolderEvents& operator=(const FolderEvents&) = delete;

    // "delete x", "create x", "move x -> y", in the order they happened.
    std::vector<std::string> take() {
        std::vector<std::string> events;
        // Events are read in place through a cast pointer, so the buffer needs the alignment of
        // inotify_event.
        alignas(inotify_event) char buffer[64 * 1024];
        std::string movedFrom;
        std::uint32_t cookie = 0;
        for (ssize_t length; (length = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // The name is padded with NULs up to len, so it is taken as a C string. When len
                // is 0 there is no name to read.
                const std::string file = event->len > 0 ? event->name : "";
                if (event->mask & IN_DELETE) {
                    events.push_back("delete " + file);
                } else if (event->mask & IN_CREATE) {
                    events.push_back("create " + file);
                } else if (event->mask & IN_MOVED_FROM) {
                    movedFrom = file;
                    cookie = event->cookie;
                } else if (event->mask & IN_MOVED_TO) {
                    events.push_back("move " + (event->cookie == cookie ? movedFrom : "?") + " -> " + file);
                }
                // Records differ in length: a fixed header, then len bytes of name.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return events;
    }

private:
    int fd_;
};

TEST_F(XmlKeyValueStorageTest, SaveReplacesFilesByRenamingAndNeverDeletesThem) {
    saved({{"a", "1"}});
    writeBytes(file("kvt"), "left over");

    // Built after the first save and the leftover, so that only the second save is on record.
    FolderEvents events(folder.path());
    XmlKeyValueStorage writer = storage();
    writer.storeValue("b", "2");
    writer.save();

    // The whole order is pinned: the leftover goes first, then the storage file is written and
    // renamed into place, then the integrity file. A rename over an existing file is a single
    // step, so a reader finds either the old file or the new one under the final name. No deletion
    // of prefs.kvht is listed because none was left over.
    EXPECT_EQ(events.take(),
              (std::vector<std::string>{"delete prefs.kvt", "create prefs.kvt", "move prefs.kvt -> prefs.kvs",
                                        "create prefs.kvht", "move prefs.kvht -> prefs.kvh"}));
    EXPECT_EQ(entryKeys(file("kvs")), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(writer.isIntegrityViolated());
}

TEST_F(XmlKeyValueStorageTest, SaveThatFailsMidwayLeavesTheOldFilesAndKeepsTheValues) {
    saved({{"a", "1"}});
    const std::string storageBefore = readBytes(file("kvs"));
    const std::string hashBefore = readBytes(file("kvh"));
    // A folder in the temporary file's place, which can't be removed or written.
    fs::create_directories(file("kvt") / "blocker");

    XmlKeyValueStorage writer = storage();
    writer.storeValue("a", "changed");
    const std::string message = messageOf<Platform::InvalidOperationException>([&] { writer.save(); });
    EXPECT_NE(message.find(file("kvt").string()), std::string::npos) << message;

    EXPECT_EQ(readBytes(file("kvs")), storageBefore);
    EXPECT_EQ(readBytes(file("kvh")), hashBefore);
    // A failed save must not drop the cache. The same object is saved again below without storing
    // the value a second time, and that works once the path is free.
    EXPECT_EQ(writer.getValue("a", std::nullopt), "changed");

    fs::remove_all(file("kvt"));
    writer.save();
    EXPECT_EQ(storage().getValue("a", std::nullopt), "changed");
    EXPECT_FALSE(writer.isIntegrityViolated());
}

TEST_F(XmlKeyValueStorageTest, MissingFilesReadAsAnEmptyStorage) {
    // None of the three folder levels exists yet. Looking up, checking and deleting have to work
    // without them, and the save is what creates the whole chain.
    XmlKeyValueStorage empty(folder.path().string() + "/not/yet/made", "prefs");
    EXPECT_FALSE(empty.hasKey("a"));
    EXPECT_EQ(empty.getValue("a", "d"), "d");
    EXPECT_EQ(empty.getValue("a", std::nullopt), std::nullopt);
    EXPECT_FALSE(empty.isIntegrityViolated());
    EXPECT_EQ(empty.getStoredHash(), std::nullopt);
    EXPECT_NO_THROW(empty.deleteAll());

    empty.storeValue("a", "1");
    empty.save(); // makes the folder
    EXPECT_EQ(XmlKeyValueStorage(folder.path().string() + "/not/yet/made", "prefs").getValue("a", std::nullopt), "1");
}

TEST_F(XmlKeyValueStorageTest, DeleteAllRemovesEveryFileAndTheCache) {
    saved({{"a", "1"}});
    writeBytes(file("kvt"), "x");
    writeBytes(file("kvht"), "x");
    XmlKeyValueStorage deleting = storage();
    deleting.storeValue("b", "2");

    // At this point four files are on disk and b is only in the cache. Both have to go in one
    // call, without a save, or b would still be found after the folder is empty.
    deleting.deleteAll();
    EXPECT_TRUE(fs::is_empty(folder.path()));
    EXPECT_FALSE(deleting.hasKey("a"));
    EXPECT_FALSE(deleting.hasKey("b"));
    EXPECT_FALSE(deleting.isIntegrityViolated());
}

TEST_F(XmlKeyValueStorageTest, HandMadeFilesReadTheFirstEntryOfAKeyAndSaveItOnce) {
    writeBytes(file("kvs"), "<?xml version=\"1.0\"?>\n"
                            "<!-- edited by hand -->\n"
                            "<storage>\n"
                            "  <entry name=\"a\">first</entry>\n"
                            "  <entry name=\"empty\"/>\n"
                            "  <group><entry name=\"nested\">inside</entry></group>\n"
                            "  <entry name=\"a\">second</entry>\n"
                            "  <entry name=\"spaced\">\n  two lines\n</entry>\n"
                            "</storage>\n");
    // Of two entries with one name the first answers. An entry without text counts as absent, one
    // inside a group is found, and line feeds and spaces around a text are part of the value.
    XmlKeyValueStorage reader = storage();
    EXPECT_EQ(reader.getValue("a", std::nullopt), "first");
    EXPECT_FALSE(reader.hasKey("empty"));
    EXPECT_EQ(reader.getValue("nested", std::nullopt), "inside");
    EXPECT_EQ(reader.getValue("spaced", std::nullopt), "\n  two lines\n");

    reader.deleteValue("a");
    reader.save();
    // The save has put nested directly under the root and dropped the entry without text. Both
    // entries named a are gone after one deletion; removing just the first would have let second
    // answer for the key.
    EXPECT_EQ(entryKeys(file("kvs")), (std::vector<std::string>{"nested", "spaced"}));
    EXPECT_FALSE(storage().hasKey("a")) << "a deleted key must not come back from a later duplicate";
    EXPECT_EQ(storage().getValue("spaced", std::nullopt), "\n  two lines\n");
}

// Files no save of ours writes: each is named in one format error and stays as it was.
const std::vector<std::pair<std::string, std::string>> UNPARSABLE_FILES = {
    {"an empty file", ""},
    {"plain text", "volume=0.5"},
    {"a tag cut short", "<storage><entry name=\"a\">1</entry"},
    {"an element not closed", "<storage><entry name=\"a\">1</entry>"},
    {"mismatched tags", "<storage><entry name=\"a\">1</value></storage>"},
    {"a broken attribute", "<storage><entry name=a>1</entry></storage>"},
    {"a comment not closed", "<storage><!-- </storage>"},
    {"binary", std::string("\x00\x01\xfe\xff<", 5)},
};

TEST_F(XmlKeyValueStorageTest, UnparsableStorageFileIsReportedAndLeftAsItWas) {
    for (const auto& [label, bytes] : UNPARSABLE_FILES) {
        SCOPED_TRACE(label);
        writeBytes(file("kvs"), bytes);
        // Well-formed on purpose, so that in this test a format error can come only from the
        // storage file.
        writeBytes(file("kvh"), "<integrity>x</integrity>");
        writeBytes(file("kvt"), "left over");
        agedFiles({file("kvs"), file("kvh"), file("kvt")});
        const FileState storageBefore = stateOf(file("kvs"));
        const FileState hashBefore = stateOf(file("kvh"));
        const FileState tempBefore = stateOf(file("kvt"));
        const std::string prefix =
            "XmlKeyValueStorage: " + file("kvs").string() + ": the file is not well-formed XML: ";

        XmlKeyValueStorage broken = storage();
        const std::string message = messageOf<Platform::FormatException>([&] { broken.hasKey("a"); });
        // Searching backwards from position 0 tests for a start. What follows the prefix differs
        // from case to case and isn't pinned.
        EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
        EXPECT_THROW(broken.getValue("a", "d"), Platform::FormatException);
        EXPECT_NO_THROW(broken.isIntegrityViolated()); // hashed as bytes, not read as XML

        broken.storeValue("a", "2");
        // A save has to read the old file to carry its entries over, and that read fails with the
        // same message as the lookup. It comes before the leftover is removed, so all three files
        // keep their bytes and times.
        EXPECT_EQ(messageOf<Platform::FormatException>([&] { broken.save(); }), message);
        EXPECT_EQ(stateOf(file("kvs")), storageBefore);
        EXPECT_EQ(stateOf(file("kvh")), hashBefore);
        EXPECT_EQ(stateOf(file("kvt")), tempBefore);
        // The same key threw before a value was stored. Now the cache answers and the broken file
        // isn't needed.
        EXPECT_EQ(broken.getValue("a", std::nullopt), "2") << "the value waits for a save that can work";
    }
}

TEST_F(XmlKeyValueStorageTest, UnparsableIntegrityFileIsReportedByName) {
    saved({{"a", "1"}});
    for (const auto& [label, bytes] : UNPARSABLE_FILES) {
        SCOPED_TRACE(label);
        writeBytes(file("kvh"), bytes);
        // A broken integrity file is an error and not a violation: the check throws here, while a
        // well-formed file with a wrong hash makes it return true. The storage file is sound, so
        // the path in the message has to be that of the integrity file.
        const std::string message = messageOf<Platform::FormatException>([&] { storage().isIntegrityViolated(); });
        EXPECT_EQ(
            message.rfind("XmlKeyValueStorage: " + file("kvh").string() + ": the file is not well-formed XML: ", 0), 0u)
            << message;
        EXPECT_EQ(readBytes(file("kvh")), bytes);
    }
}

TEST_F(XmlKeyValueStorageTest, AnotherXmlFileReadsAsEmptyAndIsNotSavedOver) {
    const std::string other = "<settings><entry name=\"a\">1</entry></settings>";
    writeBytes(file("kvs"), other);

    XmlKeyValueStorage foreign = storage();
    // Lookups treat a well-formed file with another root as empty, even for a name it holds.
    // Saving is stricter because it would replace that file: it refuses before writing, so the
    // text stays and no integrity file appears.
    EXPECT_FALSE(foreign.hasKey("a"));
    foreign.storeValue("b", "2");
    EXPECT_EQ(messageOf<Platform::FormatException>([&] { foreign.save(); }),
              "XmlKeyValueStorage: " + file("kvs").string() +
                  ": the file is not a key-value storage: its root element is <settings>, not <storage>.");
    EXPECT_EQ(readBytes(file("kvs")), other);
    EXPECT_FALSE(fs::exists(file("kvh")));
}

TEST_F(XmlKeyValueStorageTest, FailingFileOperationsNameThePathAndCloseTheirFiles) {
    // Taken before the first failing call. A failure that left a file open would raise the count
    // at the end.
    const std::size_t openBefore = openFileCount();

    // The storage file is a folder: it can be opened but not read.
    fs::create_directories(file("kvs"));
    std::string message = messageOf<Platform::InvalidOperationException>([&] { storage().hasKey("a"); });
    EXPECT_NE(message.find(file("kvs").string()), std::string::npos) << message;
    // The folder is empty, so a plain remove is enough and frees the name for the unparsable file
    // further down.
    fs::remove(file("kvs"));

    // The location is a file, so no folder can be made there.
    const fs::path blocked = folder.path() / "blocked";
    writeBytes(blocked, "a file");
    XmlKeyValueStorage nowhere(blocked.string(), "prefs");
    nowhere.storeValue("a", "1");
    message = messageOf<Platform::InvalidOperationException>([&] { nowhere.save(); });
    EXPECT_NE(message.find(blocked.string()), std::string::npos) << message;

    // Unparsable files on the way.
    writeBytes(file("kvs"), "<storage>");
    writeBytes(file("kvh"), "<integrity>");
    EXPECT_THROW(storage().hasKey("a"), Platform::FormatException);
    EXPECT_THROW(storage().isIntegrityViolated(), Platform::FormatException);

    EXPECT_EQ(openFileCount(), openBefore);
}

// Random bytes, XML fragments and nesting no stack holds: every call ends in a value or in one of the
// platform's errors, and a save that works keeps what was stored.
TEST_F(XmlKeyValueStorageTest, ArbitraryFileBytesNeverBreakIt) {
    const std::vector<std::string> pieces = {"<storage>",
                                             "</storage>",
                                             "<entry name=\"a\">",
                                             "</entry>",
                                             "<entry ",
                                             "name=",
                                             "\"",
                                             "'",
                                             "&#",
                                             "&#x110000;",
                                             "&#0;",
                                             "&amp",
                                             ";",
                                             "<!--",
                                             "-->",
                                             "<![CDATA[",
                                             "]]>",
                                             "<?xml version=\"1.0\"?>",
                                             "<!DOCTYPE x [",
                                             "\xef\xbb\xbf",
                                             "\xff\xfe",
                                             "\r\n",
                                             " ",
                                             "a",
                                             "\xc3",
                                             "<",
                                             ">",
                                             "/"};
    // Two files made to strain a parser come first: 20000 opening brackets in a row, and 100000
    // nested elements, which can exhaust the stack of code that calls itself once for each level.
    std::vector<std::string> files = {
        "<storage>" + std::string(20000, '<').append(">"),
        "<storage>" +
            [] {
                std::string deep;
                for (int i = 0; i < 100000; ++i) {
                    deep += "<e>";
                }
                for (int i = 0; i < 100000; ++i) {
                    deep += "</e>";
                }
                return deep;
            }() +
            "<entry name=\"a\">deep</entry></storage>",
    };
    // The seed is fixed and remainders are used instead of a distribution. The standard sets this
    // generator's numbers, so the same 300 files come up on each run and a failing index can be
    // looked at again.
    std::mt19937 random(20240611);
    for (int i = 0; i < 300; ++i) {
        std::string bytes;
        const int count = static_cast<int>(random() % 40);
        for (int k = 0; k < count; ++k) {
            // About a third of the steps add one random byte and the others a piece from the list,
            // with at most 39 steps for a file. No steps at all give an empty file, which is a
            // case too.
            if (random() % 3 == 0) {
                bytes += static_cast<char>(random() % 256);
            } else {
                bytes += pieces[random() % pieces.size()];
            }
        }
        files.push_back(bytes);
    }

    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        writeBytes(file("kvs"), files[i]);
        // The integrity file gets the bytes of the next file in the list, and the last one wraps
        // round to the first, so both readers go through the full set.
        writeBytes(file("kvh"), files[(i + 1) % files.size()]);
        XmlKeyValueStorage arbitrary = storage();
        // The calls sit in three blocks so that an error from the lookups doesn't skip the check
        // or the save. Only the platform's base exception is caught; any other type escapes and
        // fails the test.
        try {
            arbitrary.hasKey("a");
            arbitrary.getValue("b", "d");
        } catch (const Platform::Exception&) {
        }
        try {
            arbitrary.isIntegrityViolated();
        } catch (const Platform::Exception&) {
        }
        try {
            arbitrary.storeValue("b", "stored");
            arbitrary.save();
            // Reached only when the save worked. A new object reads the value, so it comes from
            // disk. A failed expectation is recorded and not thrown as a platform error, so the
            // catch below doesn't hide it.
            EXPECT_EQ(storage().getValue("b", std::nullopt), "stored");
            EXPECT_FALSE(storage().isIntegrityViolated());
        } catch (const Platform::Exception&) {
        }
    }
}

} // namespace
