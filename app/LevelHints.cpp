/*
 * Answers hint questions about the level under way by looking up the live game state in a table
 * made beforehand. A load event remembers the starting balances and, when the scene has changed,
 * drops the cached table; the first question after that reads the new one and checks it against
 * the content. nextHint then builds a SolverState from the engine and turns the entry under its
 * key into a kind of hint.
 */
#include "app/LevelHints.h"

#include "app/HeadlessRun.h"
#include "app/SolverState.h"
#include "flow/GameController.h"
#include "platform/Log.h"
#include "platform/store/Saves.h"

namespace Tessaro::App {

LevelHints::LevelHints(Platform::Engine& engine) : engine_(engine) {
    levelLoaded_ = Game::GameController::onLevelLoaded.add(
        [this](Platform::Store::Level& level) { levelLoaded(level.identifier()); });
}

void LevelHints::levelLoaded(const std::string& scene) {
    engine_.service<LevelStartBalances>().remember();
    // The level hands its own goods back (keys, ammunition) when it starts, right after its load; a
    // restart or an undo reloads it with them still in the wallet, so the start is read again then.
    startRead_ = false;
    if (Platform::Saves* saves = Platform::Saves::currentOrNull()) {
        // startRead_ lets only the first start after a load read the balances again; later start
        // signals leave them alone. With no saves open, the reading above is the only one.
        levelStarted_ = saves->progress().levelStarted.add([this](Platform::Store::Level&) {
            if (!startRead_) {
                startRead_ = true;
                engine_.service<LevelStartBalances>().remember();
            }
        });
    }
    // A reload of the same scene keeps the table, and also the finding that there is none or that
    // it is stale, so the log is not warned again.
    if (scene != scene_) {
        scene_ = scene;
        forgetTable();
    }
}

void LevelHints::forgetTable() {
    table_.reset();
    looked_ = false;
    stale_.clear();
}

const HintTable* LevelHints::table() {
    if (!looked_ && !scene_.empty()) {
        // Set before the load, so a failed attempt counts too: one try for each scene until
        // forgetTable.
        looked_ = true;
        const Platform::ContentSource& content = engine_.content().content();
        try {
            table_ = HintTable::load(content, scene_);
            if (table_ && table_->content != levelContentFingerprint(content, scene_)) {
                stale_ = hintTablePath(scene_) + " is stale: the level changed since it was made";
            } else if (table_ && table_->scene != scene_) {
                stale_ = hintTablePath(scene_) + " is the table of " + table_->scene;
            }
        } catch (const std::exception& error) {
            // The fingerprint can throw after table_ is already filled; the reset below drops the
            // table in that case as well.
            stale_ = error.what();
        }
        if (!stale_.empty()) {
            Platform::Log::warn("No hints in {}: {}", scene_, stale_);
            table_.reset();
        }
    }
    return table_ ? &*table_ : nullptr;
}

bool LevelHints::hintOffered() {
    return Game::GameController::Exists() && levelRunning() && characterCanRun();
}

Game::Hint LevelHints::nextHint() {
    Game::Hint hint;
    const HintTable* hints = table();
    if (!hints) {
        // Without a usable table the hint keeps its default kind.
        return hint;
    }
    SolverState state(engine_);
    state.update();
    const HintEntry* entry = hints->find(state.hintKey());
    if (!entry) {
        hint.kind = Game::Hint::Kind::Unknown;
    } else if (!entry->distance) {
        hint.kind = Game::Hint::Kind::DeadEnd;
    } else {
        hint.kind = Game::Hint::Kind::Move;
        hint.move = entry->move;
        hint.distance = *entry->distance;
    }
    return hint;
}

LevelHints& installLevelHints(Platform::Engine& engine) {
    std::unique_ptr<Game::IHintService>& slot = engine.service<Game::HintServiceSlot>().service;
    slot = std::make_unique<LevelHints>(engine);
    // The slot owns the object, so installing again destroys the previous one and leaves earlier
    // references dangling.
    return static_cast<LevelHints&>(*slot);
}

} // namespace Tessaro::App
