#pragma once

#include "app/Runtime.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Tessaro::App {

struct HintOptions {
    std::string scene;
    std::vector<std::string> moves;
    float frameSeconds = 1.0f / 60.0f;
};

// Plays the moves as `play --headless` does, then asks the level's hints at the moment the next
// move would be given: {"hint" (the move, null without one), "distance" (null without a way),
// "deadEnd", "found" (the state is in the table), "state" (its hash), "levelState"}. A level that
// ended meanwhile is no state of the table: completed it says distance 0, failed a dead end.
//
// A scene that is no level, a move that does not start, or a level without a table or with a stale
// one raises std::runtime_error saying so.
nlohmann::json askHint(Runtime& runtime, const HintOptions& options);

// The command: prints askHint's JSON; 0, or 1 after saying in the log why there is no answer.
int runHint(Runtime& runtime, const HintOptions& options);

} // namespace Tessaro::App
