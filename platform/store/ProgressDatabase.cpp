/*
 * Keeps the player's progress in one SQLite file, a table for each kind of fact. The constructor
 * opens and migrates the file, then prepares the write statements, which the save methods reuse
 * for the object's lifetime; the readers compile a query per call and return whole tables as
 * containers. A save on its own commits at once, so changes that belong together go through
 * inTransaction, which also turns SQLite errors into plain words. Values are stored as given, with
 * no game rules applied beyond the tables' own constraints.
 */
#include "platform/store/ProgressDatabase.h"

#include "platform/Log.h"
#include "platform/store/DatabaseFile.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

namespace Platform::Store {

namespace {

// Raise this with every change to the tables and add a step to migrate. If a table or column were
// added under the same number, DatabaseFile would find existing files lacking it and move them
// aside as unusable.
constexpr int SchemaVersion = 1;
constexpr const char* CatalogueVersionKey = "catalogue_version";
// A grant is kept as the meta key "grant:<name>", committed with what it gives.
constexpr const char* GrantKeyPrefix = "grant:";

// Also run on an empty in-memory database to learn which tables a sound file must have, so it may
// depend only on its arguments. It already runs inside a transaction when the real file is
// migrated and must not begin one.
void migrate(SQLite::Database& database, int fromVersion) {
    if (fromVersion < 1) {
        database.exec(
            "CREATE TABLE meta (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
            "CREATE TABLE balances (item_id TEXT PRIMARY KEY NOT NULL,"
            " balance INTEGER NOT NULL CHECK (balance >= 0)) WITHOUT ROWID;"
            "CREATE TABLE equipped (item_id TEXT PRIMARY KEY NOT NULL) WITHOUT ROWID;"
            "CREATE TABLE completions (world_id TEXT PRIMARY KEY NOT NULL,"
            " count INTEGER NOT NULL CHECK (count >= 0)) WITHOUT ROWID;"
            "CREATE TABLE scores (score_id TEXT PRIMARY KEY NOT NULL, latest REAL, record REAL) WITHOUT ROWID;"
            "CREATE TABLE open_gates (gate_id TEXT PRIMARY KEY NOT NULL) WITHOUT ROWID;");
    }
}

SQLite::Statement& fresh(SQLite::Statement& statement) {
    // A reset answers the last step's error again: a write that failed once (a busy or full disk)
    // would otherwise fail every retry in the same run.
    statement.tryReset();
    // A reset keeps the old bindings; cleared, a parameter left unbound is NULL instead of the
    // previous call's value.
    statement.clearBindings();
    return statement;
}

void bindOptional(SQLite::Statement& statement, int index, const std::optional<double>& value) {
    if (value) {
        statement.bind(index, *value);
    } else {
        // Binding an index without a value stores NULL.
        statement.bind(index);
    }
}

std::optional<double> optionalColumn(SQLite::Statement& statement, int index) {
    auto column = statement.getColumn(index);
    // Reading NULL as a double would give 0.0, which could not be told from a real score of zero.
    return column.isNull() ? std::nullopt : std::optional<double>(column.getDouble());
}

// Hands row the statement itself, standing on the current record: row reads its columns and must
// not step or reset it.
template <class Row>
void eachRow(SQLite::Database& database, const char* query, Row row) {
    SQLite::Statement select(database, query);
    while (select.executeStep()) {
        row(select);
    }
}

} // namespace

ProgressDatabase::ProgressDatabase(const std::filesystem::path& path)
    : database_(DatabaseFile::open(path, "Progress", SchemaVersion, migrate)) {
    // Preparing compiles the SQL against the schema, so this has to follow the open that creates
    // the tables.
    auto prepare = [this](const char* sql) { return std::make_unique<SQLite::Statement>(*database_, sql); };
    // ?2 is used twice, so one binding serves both the insert and the update of an existing row.
    saveBalance_ = prepare("INSERT INTO balances (item_id, balance) VALUES (?1, ?2)"
                           " ON CONFLICT (item_id) DO UPDATE SET balance = ?2");
    equip_ = prepare("INSERT OR IGNORE INTO equipped (item_id) VALUES (?1)");
    unequip_ = prepare("DELETE FROM equipped WHERE item_id = ?1");
    saveCompletion_ = prepare("INSERT INTO completions (world_id, count) VALUES (?1, ?2)"
                              " ON CONFLICT (world_id) DO UPDATE SET count = ?2");
    saveScore_ = prepare("INSERT INTO scores (score_id, latest, record) VALUES (?1, ?2, ?3)"
                         " ON CONFLICT (score_id) DO UPDATE SET latest = ?2, record = ?3");
    saveGate_ = prepare("INSERT OR IGNORE INTO open_gates (gate_id) VALUES (?1)");
    saveMeta_ = prepare("INSERT INTO meta (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = ?2");
}

ProgressDatabase::~ProgressDatabase() = default;

// Read as 64 bits although saveBalance takes an int, so a larger number in the file arrives uncut
// and the caller has to narrow it.
std::map<std::string, std::int64_t> ProgressDatabase::balances() {
    std::map<std::string, std::int64_t> result;
    eachRow(*database_, "SELECT item_id, balance FROM balances",
            [&](SQLite::Statement& row) { result[row.getColumn(0).getString()] = row.getColumn(1).getInt64(); });
    return result;
}

std::set<std::string> ProgressDatabase::equippedGoods() {
    std::set<std::string> result;
    eachRow(*database_, "SELECT item_id FROM equipped",
            [&](SQLite::Statement& row) { result.insert(row.getColumn(0).getString()); });
    return result;
}

std::map<std::string, int> ProgressDatabase::completions() {
    std::map<std::string, int> result;
    eachRow(*database_, "SELECT world_id, count FROM completions",
            [&](SQLite::Statement& row) { result[row.getColumn(0).getString()] = row.getColumn(1).getInt(); });
    return result;
}

std::map<std::string, ProgressDatabase::CommittedScore> ProgressDatabase::scores() {
    std::map<std::string, CommittedScore> result;
    eachRow(*database_, "SELECT score_id, latest, record FROM scores", [&](SQLite::Statement& row) {
        result[row.getColumn(0).getString()] = CommittedScore{optionalColumn(row, 1), optionalColumn(row, 2)};
    });
    return result;
}

std::set<std::string> ProgressDatabase::openGates() {
    std::set<std::string> result;
    eachRow(*database_, "SELECT gate_id FROM open_gates",
            [&](SQLite::Statement& row) { result.insert(row.getColumn(0).getString()); });
    return result;
}

// Empty until a version has been saved. The value column is text, so "3" is converted to 3 on
// reading.
std::optional<int> ProgressDatabase::catalogueVersion() {
    SQLite::Statement select(*database_, "SELECT value FROM meta WHERE key = ?1");
    select.bind(1, CatalogueVersionKey);
    if (!select.executeStep()) {
        return std::nullopt;
    }
    return select.getColumn(0).getInt();
}

std::set<std::string> ProgressDatabase::grants() {
    std::set<std::string> result;
    // Compares the prefix exactly, where LIKE would ignore case. With the 6 characters of
    // "grant:", the key "grant:welcome" matches and substr from 7 yields "welcome"; the catalogue
    // version's key does not match.
    SQLite::Statement select(*database_,
                             "SELECT substr(key, length(?1) + 1) FROM meta WHERE substr(key, 1, length(?1)) = ?1");
    select.bind(1, GrantKeyPrefix);
    while (select.executeStep()) {
        result.insert(select.getColumn(0).getString());
    }
    return result;
}

// Leaving by any exception rolls back through the transaction's destructor; those not from SQLite
// pass on unchanged. Calls cannot be nested, as SQLite refuses a second BEGIN. Only the file is
// rolled back, not what writes changed in memory.
void ProgressDatabase::inTransaction(const std::function<void()>& writes) {
    try {
        SQLite::Transaction transaction(*database_);
        writes();
        transaction.commit();
    } catch (const SQLite::Exception& error) {
        // Rolled back by now. Whoever shows this names the file and what is wrong in plain words;
        // SQLite's own message is for the log, and the code stays for callers that word it again.
        Log::debug("{}: {}", database_->getFilename(), error.what());
        throw SQLite::Exception(database_->getFilename() + ": " + DatabaseFile::plainWords(error),
                                error.getErrorCode());
    }
}

// Takes the new total, not a difference. A negative one breaks the table's CHECK and raises.
void ProgressDatabase::saveBalance(const std::string& itemIdentifier, int balance) {
    auto& statement = fresh(*saveBalance_);
    statement.bind(1, itemIdentifier);
    statement.bind(2, balance);
    statement.exec();
}

// Repeating either call is harmless: a second equip is ignored and an unequip without a row
// deletes nothing.
void ProgressDatabase::saveEquipped(const std::string& goodIdentifier, bool equipped) {
    auto& statement = fresh(equipped ? *equip_ : *unequip_);
    statement.bind(1, goodIdentifier);
    statement.exec();
}

void ProgressDatabase::saveCompletionCount(const std::string& worldIdentifier, int count) {
    auto& statement = fresh(*saveCompletion_);
    statement.bind(1, worldIdentifier);
    statement.bind(2, count);
    statement.exec();
}

// Replaces both values: an empty one overwrites a stored number with NULL.
void ProgressDatabase::saveScore(const std::string& scoreIdentifier, const CommittedScore& score) {
    auto& statement = fresh(*saveScore_);
    statement.bind(1, scoreIdentifier);
    bindOptional(statement, 2, score.latest);
    bindOptional(statement, 3, score.record);
    statement.exec();
}

void ProgressDatabase::saveOpenGate(const std::string& gateIdentifier) {
    auto& statement = fresh(*saveGate_);
    statement.bind(1, gateIdentifier);
    statement.exec();
}

void ProgressDatabase::saveCatalogueVersion(int version) {
    auto& statement = fresh(*saveMeta_);
    statement.bind(1, CatalogueVersionKey);
    statement.bind(2, std::to_string(version));
    statement.exec();
}

void ProgressDatabase::saveGrant(const std::string& grant) {
    auto& statement = fresh(*saveMeta_);
    statement.bind(1, GrantKeyPrefix + grant);
    // Only fills the NOT NULL column; grants() looks at the key alone.
    statement.bind(2, "1");
    statement.exec();
}

// Call it outside inTransaction: SQLite refuses a checkpoint while its own connection is writing.
void ProgressDatabase::checkpoint() {
    DatabaseFile::checkpoint(*database_);
}

} // namespace Platform::Store
