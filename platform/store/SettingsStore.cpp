/*
 * Keeps text settings in one SQLite table, reached through four statements that the constructor
 * prepares once and later calls share. A method takes its statement through fresh(), binds its
 * values and runs it. The const readers step the shared select statement too, so two reads must
 * not overlap.
 */
#include "platform/store/SettingsStore.h"

#include "platform/store/DatabaseFile.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace Platform {

namespace {

constexpr int SchemaVersion = 1;

void migrate(SQLite::Database& database, int fromVersion) {
    // Steps are keyed by the version the file comes from: version 0 gets the table, version 1 is
    // left alone.
    if (fromVersion < 1) {
        database.exec("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID");
    }
}

// Statements are kept prepared; each use starts from a clean slate.
SQLite::Statement& fresh(SQLite::Statement& statement) {
    // SQLite refuses new bindings on a statement that was stepped and not reset, so the reset
    // comes first.
    statement.reset();
    statement.clearBindings();
    return statement;
}

} // namespace

SettingsStore::SettingsStore(const std::filesystem::path& databasePath)
    : path_(databasePath), database_(DatabaseFile::open(databasePath, "Settings", SchemaVersion, migrate)) {
    select_ = std::make_unique<SQLite::Statement>(*database_, "SELECT value FROM settings WHERE key = ?1");
    upsert_ = std::make_unique<SQLite::Statement>(
        *database_, "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = ?2");
    delete_ = std::make_unique<SQLite::Statement>(*database_, "DELETE FROM settings WHERE key = ?1");
    // substr/length rather than LIKE: LIKE treats "%" and "_" as wildcards and ignores ASCII case.
    deletePrefix_ =
        std::make_unique<SQLite::Statement>(*database_, "DELETE FROM settings WHERE substr(key, 1, length(?1)) = ?1");
}

// Defined here because the header only forward-declares the SQLite types, which unique_ptr must
// see complete to delete.
SettingsStore::~SettingsStore() = default;

bool SettingsStore::hasKey(const std::string& key) const {
    auto& select = fresh(*select_);
    select.bind(1, key);
    const bool found = select.executeStep();
    select.reset();
    return found;
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) const {
    auto& select = fresh(*select_);
    select.bind(1, key);
    // The text is copied out before the reset, which gives up the row.
    std::string value = select.executeStep() ? select.getColumn(0).getString() : defaultValue;
    select.reset();
    return value;
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
    auto& upsert = fresh(*upsert_);
    upsert.bind(1, key);
    upsert.bind(2, value);
    upsert.exec();
}

void SettingsStore::deleteKey(const std::string& key) {
    auto& remove = fresh(*delete_);
    remove.bind(1, key);
    remove.exec();
}

// Prefix "ui." has length 3, so "ui.scale" matches by its first three characters; an empty prefix
// matches every key and clears the table.
void SettingsStore::deleteKeysWithPrefix(const std::string& prefix) {
    auto& remove = fresh(*deletePrefix_);
    remove.bind(1, prefix);
    remove.exec();
}

void SettingsStore::flush() {
    DatabaseFile::checkpoint(*database_);
}

} // namespace Platform
