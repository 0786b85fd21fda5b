#pragma once

#include "app/HintTable.h"
#include "flow/HintService.h"
#include "platform/Engine.h"
#include "platform/Event.h"

#include <optional>
#include <string>

namespace Tessaro::App {

// The hints of the level under way, from its table in the content: each level's load remembers the
// balances it starts with (so the key reads as the solver's), and the first question loads its
// table. A table made from other content than the level's (its fingerprint differs) gives no hints
// and says so once in the log: a stale hint could lead the player astray.
class LevelHints : public Game::IHintService {
public:
    explicit LevelHints(Platform::Engine& engine);

    // What a level's load does: the balances it starts with are remembered, and a level other than
    // the last one asked about will load its own table at the next question.
    void levelLoaded(const std::string& scene);
    // Forgets the table, so the next question loads it again.
    void forgetTable();

    bool hintOffered() override;
    Game::Hint nextHint() override;

    // The table of the level under way; nullptr when it has none or it is stale. Why: staleReason().
    const HintTable* table();
    const std::string& staleReason() const { return stale_; }

private:
    Platform::Engine& engine_;
    Platform::Connection levelLoaded_;
    Platform::Connection levelStarted_;
    bool startRead_ = false;
    std::string scene_;
    std::optional<HintTable> table_;
    bool looked_ = false;
    std::string stale_;
};

// Makes the engine's hint service (on every runtime, so the solver's runs read the same key) and
// returns it.
LevelHints& installLevelHints(Platform::Engine& engine);

} // namespace Tessaro::App
