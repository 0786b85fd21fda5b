/*
 * Opens the two stores of one data folder and keeps a chain of which instance current() returns: a
 * new instance remembers the one before it, and its destructor restores that one.
 */
#include "platform/store/Saves.h"

#include "platform/Errors.h"

namespace Platform {

Saves* Saves::current_ = nullptr;

Saves::Saves(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        throw InvalidOperationException("cannot create the data folder " + folder_.string() + ": " + error.message());
    }
    progress_ = std::make_unique<Store::ProgressStore>(folder_ / "progress.db");
    settings_ = std::make_unique<SettingsStore>(folder_ / "settings.db");
    // Done last, so a store that throws while opening leaves the earlier instance current.
    previous_ = current_;
    current_ = this;
}

Saves::~Saves() {
    if (current_ == this) {
        current_ = previous_;
    }
}

Saves& Saves::current() {
    if (!current_) {
        throw InvalidOperationException("no data folder is open");
    }
    return *current_;
}

void Saves::flush() {
    progress_->flush();
    settings_->flush();
}

} // namespace Platform
