#pragma once

#include "platform/store/ProgressStore.h"
#include "platform/store/SettingsStore.h"

#include <filesystem>
#include <memory>

namespace Platform {

// The player's saves in one data folder: the progression and economy store ("progress.db") and the
// engine's settings store ("settings.db"). The front end opens them at start-up (tests in a
// temporary folder); the game reaches them through current(). One is current at a time (the last
// one made), like the engine.
//
// Bad data: a file that is not a database, cannot be opened or fails its integrity check is kept
// aside as "<file>.corrupt-<n>", logged, and a fresh one started, so the game still starts and
// nothing of the player's is deleted. A file from a newer game, a busy or failing disk, or a data
// folder that cannot be made raises instead, and the files stay as they are.
class Saves {
public:
    explicit Saves(std::filesystem::path folder);
    ~Saves();
    Saves(const Saves&) = delete;
    Saves& operator=(const Saves&) = delete;

    static Saves& current();
    static Saves* currentOrNull() { return current_; }

    const std::filesystem::path& folder() const { return folder_; }
    Store::ProgressStore& progress() { return *progress_; }
    SettingsStore& settings() { return *settings_; }
    // Both files synced to disk (the application going to the background, quitting).
    void flush();

private:
    static Saves* current_;
    Saves* previous_ = nullptr;
    std::filesystem::path folder_;
    std::unique_ptr<Store::ProgressStore> progress_;
    std::unique_ptr<SettingsStore> settings_;
};

} // namespace Platform
