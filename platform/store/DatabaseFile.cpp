#include "platform/store/DatabaseFile.h"

#include "platform/Errors.h"
#include "platform/Log.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace Platform {

namespace {

constexpr int BusyTimeoutMs = 2000;

std::unique_ptr<SQLite::Database> connect(const std::filesystem::path& path) {
    auto database =
        std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, BusyTimeoutMs);
    database->exec("PRAGMA journal_mode=WAL");
    // In WAL mode NORMAL keeps every commit atomic and survives a killed process; only a power cut
    // can lose the newest commits, and checkpoint() syncs them.
    database->exec("PRAGMA synchronous=NORMAL");
    return database;
}

// What the integrity check found (its first lines), or empty when the file is sound.
std::string integrityProblem(SQLite::Database& database) {
    SQLite::Statement check(database, "PRAGMA integrity_check(3)");
    std::string found;
    while (check.executeStep()) {
        std::string line = check.getColumn(0).getString();
        std::replace(line.begin(), line.end(), '\n', ' '); // one log line
        if (line != "ok") {
            found += (found.empty() ? "integrity check: " : "; ") + line;
        }
    }
    return found;
}

// Every table but the version's own, with its column names.
std::map<std::string, std::vector<std::string>> tableColumns(SQLite::Database& database) {
    std::map<std::string, std::vector<std::string>> result;
    SQLite::Statement tables(database, "SELECT name FROM sqlite_master WHERE type = 'table'"
                                       " AND name NOT LIKE 'sqlite_%' AND name != 'schema_version'");
    while (tables.executeStep()) {
        const std::string table = tables.getColumn(0).getString();
        auto& columns = result[table];
        SQLite::Statement info(database, "SELECT name FROM pragma_table_info(?1)");
        info.bind(1, table);
        while (info.executeStep()) {
            columns.push_back(info.getColumn(0).getString());
        }
    }
    return result;
}

// What the file lacks of the tables its schema version promises, or empty. The reference is what
// the migrations make of an empty database, so a store's tables are written down only there.
std::string schemaProblem(SQLite::Database& database, int schemaVersion, const DatabaseFile::Migration& migrate) {
    int found = 0;
    if (database.tableExists("schema_version")) {
        SQLite::Statement read(database, "SELECT coalesce(max(version), 0) FROM schema_version");
        read.executeStep();
        found = read.getColumn(0).getInt();
    }
    const auto kept = tableColumns(database);
    if (found == 0) {
        return kept.empty() ? std::string() : "tables without a schema version";
    }
    if (found != schemaVersion) {
        return {}; // older ones are migrated, newer ones refused
    }
    SQLite::Database reference(":memory:", SQLite::OPEN_READWRITE);
    migrate(reference, 0);
    const std::string version = "schema version " + std::to_string(schemaVersion);
    for (const auto& [table, columns] : tableColumns(reference)) {
        auto keptTable = kept.find(table);
        if (keptTable == kept.end()) {
            return version + " without its table " + table;
        }
        for (const auto& column : columns) {
            if (std::find(keptTable->second.begin(), keptTable->second.end(), column) == keptTable->second.end()) {
                return version + " without the column " + column + " of table " + table;
            }
        }
    }
    return {};
}

// Checked before SQLite opens the file: closing a connection to a broken file can delete or fold
// in its -wal companion, and that must be kept as it was.
std::string headerProblem(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size == 0) {
        return {}; // missing, or new with everything still in the log
    }
    static constexpr char Magic[] = "SQLite format 3"; // and its terminating zero
    char header[sizeof(Magic)] = {};
    std::ifstream(path, std::ios::binary).read(header, sizeof(header));
    return std::equal(std::begin(Magic), std::end(Magic), std::begin(header)) ? std::string()
                                                                              : "not an SQLite database file";
}

// Only errors that say the file itself is bad; busy, locked, full or failing disks raise instead.
bool meansUnusableFile(const SQLite::Exception& error, const std::filesystem::path& path) {
    switch (error.getErrorCode() & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return true;
    case SQLITE_CANTOPEN:
        return std::filesystem::exists(path);
    default:
        return false;
    }
}

std::string named(const std::string& what, const std::filesystem::path& path) {
    return what + " database \"" + path.string() + "\"";
}

// A link to nothing, or a folder or special file where the save belongs, is for the player to put
// right: it is neither moved aside nor written through.
void checkPlace(const std::filesystem::path& path, const std::string& what) {
    std::error_code error;
    const auto link = std::filesystem::symlink_status(path, error);
    if (error || link.type() == std::filesystem::file_type::not_found) {
        return;
    }
    const auto target = std::filesystem::status(path, error);
    if (target.type() == std::filesystem::file_type::not_found) {
        throw InvalidOperationException(named(what, path) + " is a link to \"" +
                                        std::filesystem::read_symlink(path, error).string() +
                                        "\", which does not exist");
    }
    if (target.type() != std::filesystem::file_type::regular) {
        throw InvalidOperationException(named(what, path) +
                                        " is not a file (a folder or a special file is in its place)");
    }
}

std::filesystem::path withSuffix(const std::filesystem::path& path, const char* suffix) {
    return std::filesystem::path(path.string() + suffix);
}

void moveAside(const std::filesystem::path& path, const std::string& what, const std::string& problem) {
    const std::filesystem::path aside = DatabaseFile::asideName(path);
    std::filesystem::rename(path, aside);
    // A stale write-ahead log would be replayed into the fresh file, so it goes along.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (std::filesystem::exists(withSuffix(path, suffix))) {
            std::filesystem::rename(withSuffix(path, suffix), withSuffix(aside, suffix));
        }
    }
    Log::warn("{} database \"{}\" cannot be used ({}); kept it as \"{}\" and starting fresh", what, path.string(),
              problem, aside.string());
}

void prepareSchema(SQLite::Database& database, const std::string& what, int schemaVersion,
                   const DatabaseFile::Migration& migrate) {
    SQLite::Transaction transaction(database);
    database.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    SQLite::Statement read(database, "SELECT coalesce(max(version), 0) FROM schema_version");
    read.executeStep();
    const int found = read.getColumn(0).getInt();
    read.reset();
    if (found > schemaVersion) {
        throw InvalidOperationException(what + " database \"" + database.getFilename() + "\" has schema version " +
                                        std::to_string(found) + ", newer than this game's " +
                                        std::to_string(schemaVersion));
    }
    if (found < schemaVersion) {
        migrate(database, found);
        database.exec("DELETE FROM schema_version");
        SQLite::Statement write(database, "INSERT INTO schema_version (version) VALUES (?)");
        write.bind(1, schemaVersion);
        write.exec();
    }
    transaction.commit();
}

} // namespace

std::string DatabaseFile::plainWords(const SQLite::Exception& error) {
    switch (error.getErrorCode() & 0xff) {
    case SQLITE_FULL:
        return "the disk is full";
    case SQLITE_READONLY:
        return "the save file is read-only";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "the save file is in use by another program";
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "the save file may not be written";
    case SQLITE_CANTOPEN:
        return "the save file cannot be opened";
    case SQLITE_IOERR:
        return "the disk could not read or write the save file";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return "the save file is damaged";
    default:
        return "the save file cannot be used";
    }
}

std::unique_ptr<SQLite::Database> DatabaseFile::open(const std::filesystem::path& path, const std::string& what,
                                                     int schemaVersion, const Migration& migrate) {
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
    checkPlace(path, what);
    try {
        return openChecked(path, what, schemaVersion, migrate);
    } catch (const SQLite::Exception& error) {
        Log::debug("{}: {}", named(what, path), error.what());
        throw InvalidOperationException(named(what, path) + " cannot be opened: " + DatabaseFile::plainWords(error));
    }
}

std::unique_ptr<SQLite::Database> DatabaseFile::openChecked(const std::filesystem::path& path, const std::string& what,
                                                            int schemaVersion, const Migration& migrate) {
    std::unique_ptr<SQLite::Database> database;
    std::string problem = headerProblem(path);
    try {
        if (problem.empty()) {
            database = connect(path);
            problem = integrityProblem(*database);
        }
        if (problem.empty()) {
            problem = schemaProblem(*database, schemaVersion, migrate);
        }
    } catch (const SQLite::Exception& error) {
        if (!meansUnusableFile(error, path)) {
            throw;
        }
        problem = error.what();
    }
    if (!problem.empty()) {
        database.reset();
        moveAside(path, what, problem);
        database = connect(path);
    }
    prepareSchema(*database, what, schemaVersion, migrate);
    return database;
}

void DatabaseFile::checkpoint(SQLite::Database& database) {
    database.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

std::filesystem::path DatabaseFile::asideName(const std::filesystem::path& path) {
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = withSuffix(path, (".corrupt-" + std::to_string(n)).c_str());
        if (!std::filesystem::exists(candidate) && !std::filesystem::exists(withSuffix(candidate, "-wal"))) {
            return candidate;
        }
    }
}

} // namespace Platform
