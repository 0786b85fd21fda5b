#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

namespace Platform::Store {

// The progress file: balances, equipped goods, completions, committed scores and open gates, each
// by identifier. Rows of identifiers the game no longer knows are kept, never dropped.
class ProgressDatabase {
public:
    struct CommittedScore {
        std::optional<double> latest;
        std::optional<double> record;
    };

    explicit ProgressDatabase(const std::filesystem::path& path);
    ~ProgressDatabase();
    ProgressDatabase(const ProgressDatabase&) = delete;
    ProgressDatabase& operator=(const ProgressDatabase&) = delete;

    // As stored: a file may hold balances beyond what the game counts in.
    std::map<std::string, std::int64_t> balances();
    std::set<std::string> equippedGoods();
    std::map<std::string, int> completions();
    std::map<std::string, CommittedScore> scores();
    std::set<std::string> openGates();
    std::optional<int> catalogueVersion();
    // The one-off grants already made (see ProgressStore::grantOnce).
    std::set<std::string> grants();

    // Runs the writes as one transaction: all of them are kept or, if one raises, none.
    void inTransaction(const std::function<void()>& writes);
    void saveBalance(const std::string& itemIdentifier, int balance);
    void saveEquipped(const std::string& goodIdentifier, bool equipped);
    void saveCompletionCount(const std::string& worldIdentifier, int count);
    void saveScore(const std::string& scoreIdentifier, const CommittedScore& score);
    void saveOpenGate(const std::string& gateIdentifier);
    void saveCatalogueVersion(int version);
    void saveGrant(const std::string& grant);

    void checkpoint();

private:
    std::unique_ptr<SQLite::Database> database_;
    std::unique_ptr<SQLite::Statement> saveBalance_;
    std::unique_ptr<SQLite::Statement> equip_;
    std::unique_ptr<SQLite::Statement> unequip_;
    std::unique_ptr<SQLite::Statement> saveCompletion_;
    std::unique_ptr<SQLite::Statement> saveScore_;
    std::unique_ptr<SQLite::Statement> saveGate_;
    std::unique_ptr<SQLite::Statement> saveMeta_;
};

} // namespace Platform::Store
