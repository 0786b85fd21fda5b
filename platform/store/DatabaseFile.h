#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace SQLite {
class Database;
class Exception;
} // namespace SQLite

namespace Platform {

// Opening the SQLite files of the engine's stores. A file that is not a database, cannot be opened
// or fails the integrity check is renamed to "<file>.corrupt-<n>" (its -wal and -shm companions
// with it), the log names both paths and a fresh file takes its place: the player's data is never
// deleted, and the game still starts. A file that is merely busy or a disk that is failing is not
// treated as corrupt: that raises, so a sound file is never set aside by mistake. Neither is a link
// to nothing or a folder or special file in the file's place. What raises names the file and says
// what is wrong in plain words ("the disk is full").
class DatabaseFile {
public:
    // Brings a schema from the version found (0 for a new file) up to the current one; runs inside
    // a transaction together with the version update.
    using Migration = std::function<void(SQLite::Database& database, int fromVersion)>;

    // `what` names the store in log lines ("Progress", "Settings"). A schema newer than
    // `schemaVersion` (written by a later game version) raises InvalidOperationException and
    // leaves the file untouched.
    static std::unique_ptr<SQLite::Database> open(const std::filesystem::path& path, const std::string& what,
                                                  int schemaVersion, const Migration& migrate);

    // Writes what was committed into the main file and syncs it.
    static void checkpoint(SQLite::Database& database);

    // "<file>.corrupt-<n>" with the first n from 1 that names no file yet.
    static std::filesystem::path asideName(const std::filesystem::path& path);

    // What went wrong with a save file in words a player can act on ("the disk is full");
    // SQLite's own messages are for the log.
    static std::string plainWords(const SQLite::Exception& error);

private:
    static std::unique_ptr<SQLite::Database> openChecked(const std::filesystem::path& path, const std::string& what,
                                                         int schemaVersion, const Migration& migrate);
};

} // namespace Platform
