#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

namespace Platform {

// The engine's persistent settings: text values by key in one SQLite file. Every write goes
// through to the file at once (readable at once, kept if the process dies); flush() also syncs it
// to the disk. A corrupt file is kept aside and a fresh one started (see DatabaseFile).
class SettingsStore {
public:
    explicit SettingsStore(const std::filesystem::path& databasePath);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    const std::filesystem::path& databasePath() const { return path_; }

    bool hasKey(const std::string& key) const;
    std::string getString(const std::string& key, const std::string& defaultValue = {}) const;
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    // The prefix matches literally, "%" and "_" included, and case-sensitively.
    void deleteKeysWithPrefix(const std::string& prefix);
    void flush();

private:
    std::filesystem::path path_;
    std::unique_ptr<SQLite::Database> database_;
    std::unique_ptr<SQLite::Statement> select_;
    std::unique_ptr<SQLite::Statement> upsert_;
    std::unique_ptr<SQLite::Statement> delete_;
    std::unique_ptr<SQLite::Statement> deletePrefix_;
};

} // namespace Platform
