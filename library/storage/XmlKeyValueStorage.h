#pragma once

#include "library/storage/IIntegerStorage.h"
#include "library/storage/IKeyValueStorage.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Varnel::Storage {

// Text values under text keys in an XML file ("<name>.kvs") with a cache in memory and a separate
// integrity file ("<name>.kvh") holding a hash of the storage file. Values stay in the cache until
// save(); a cache miss reads the whole file again. Meant for small stores, on one thread.
//
// The storage file:
//   <?xml version="1.0" encoding="utf-8"?>
//   <storage>
//     <entry name="volume">0.5</entry>
//   </storage>
// A save keeps the entries already in the file in their order and appends new keys in the order they
// first entered the cache; an entry whose value is empty is dropped. Any text that is valid UTF-8
// without NUL comes back exactly as stored: carriage returns in values and tabs, newlines and carriage
// returns in keys are written as character references, so no XML reader folds them away.
//
// Saving never removes a file before its replacement is in place: the storage is written to
// "<name>.kvt" and the integrity file to "<name>.kvht", each flushed to disk and then renamed over the
// old one. A crash at any moment leaves a readable storage, at worst one whose integrity check fails.
// Leftover temporary files are deleted by the next save, never read.
//
// Errors: an empty location, name or key, and a key or value XML can't carry (a NUL character or
// invalid UTF-8), are argument errors. A storage or integrity file that is not well-formed XML is a
// format error naming the file, and is left as it is; so is a save over a storage file whose root is
// not <storage>. A file that can't be read, written, renamed or deleted is an invalid-operation error
// naming the path. Files are closed before any error leaves, and a failed save keeps the cache, so
// nothing stored is lost.
class XmlKeyValueStorage : public virtual IKeyValueStorage, public virtual IIntegerStorage {
public:
    static constexpr std::string_view STORAGE_FILE_EXTENSION = "kvs";
    static constexpr std::string_view STORAGE_TEMP_FILE_EXTENSION = "kvt";
    static constexpr std::string_view HASH_FILE_EXTENSION = "kvh";
    // Where the integrity file is written before it replaces the old one.
    static constexpr std::string_view HASH_TEMP_FILE_EXTENSION = "kvht";
    static constexpr std::string_view STORAGE_ROOT_NODE_NAME = "storage";
    static constexpr std::string_view STORAGE_ENTRY_NODE_NAME = "entry";
    static constexpr std::string_view STORAGE_KEY_ATTRIBUTE_NAME = "name";
    static constexpr std::string_view HASH_ROOT_NODE_NAME = "integrity";

    // Cached values by key, in the order the keys first entered; no value is a removal mark.
    class Cache {
    public:
        using Entry = std::pair<std::string, std::optional<std::string>>;

        bool contains(const std::string& key) const { return index_.contains(key); }
        // The position of the key in entries(), if cached.
        std::optional<std::size_t> indexOf(const std::string& key) const;
        // Replaces the value of a cached key in place, so the key keeps its first position.
        void put(const std::string& key, std::optional<std::string> value);
        const std::vector<Entry>& entries() const { return entries_; }
        bool empty() const { return entries_.empty(); }
        std::size_t size() const { return entries_.size(); }
        void clear();

    private:
        std::vector<Entry> entries_;
        std::unordered_map<std::string, std::size_t> index_;
    };

    // The file names are `name` with its extension replaced by (or given) the storage's extensions.
    XmlKeyValueStorage(const std::string& location, const std::string& name);

    void storeValue(const std::string& key, const std::optional<std::string>& value) override;
    void deleteValue(const std::string& key) override;
    std::optional<std::string> getValue(const std::string& key,
                                        const std::optional<std::string>& defaultValue) override;
    bool hasKey(const std::string& key) override;

    void save() override;
    void deleteAll() override;
    bool isIntegrityViolated() override;

    const std::filesystem::path& getStoragePath() const;
    const std::filesystem::path& getTempStoragePath() const;
    const std::filesystem::path& getHashPath() const;
    const std::filesystem::path& getTempHashPath() const;

    // SHA-256 (lowercase hexadecimal) of the decimal texts of two counters over the storage file's
    // bytes: their sum minus one, then their number plus one; "00" when there is no file.
    std::string calculateStorageHash() const;
    // The text of the integrity file's root; none when there is no file or its root is another element.
    std::optional<std::string> getStoredHash() const;

    static bool isValidKey(const std::string& key) { return !key.empty(); }

protected:
    std::optional<std::string> getValueFromXml(const std::string& key,
                                               const std::optional<std::string>& defaultValue) const;
    std::optional<std::string> getValueFromCache(const std::string& key,
                                                 const std::optional<std::string>& defaultValue) const;
    void storeValueToCache(const std::string& key, const std::optional<std::string>& value);
    void deleteValueFromCache(const std::string& key);
    bool hasCacheKey(const std::string& key) const;
    void validateKey(const std::string& key) const;
    const Cache& getCache() const { return cache; }
    void saveHash(const std::string& hash);

private:
    const std::filesystem::path& pathWithExtension(std::optional<std::filesystem::path>& path,
                                                   std::string_view extension) const;
    std::string writeStorageText() const;

    std::string location;
    std::string name;
    mutable std::optional<std::filesystem::path> storagePath;
    mutable std::optional<std::filesystem::path> storageTempPath;
    mutable std::optional<std::filesystem::path> hashPath;
    mutable std::optional<std::filesystem::path> hashTempPath_;
    Cache cache;
};

} // namespace Varnel::Storage
