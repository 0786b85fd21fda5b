#pragma once

#include <string_view>

namespace Platform::Store {

enum class LevelState { Idle = 0, Running = 1, Paused = 2, Ended = 3, Completed = 4 };

// "Idle", "Running", "Paused", "Ended" or "Completed": the one table of these names, for files,
// summaries and messages.
constexpr std::string_view levelStateName(LevelState state) {
    switch (state) {
    case LevelState::Idle:
        return "Idle";
    case LevelState::Running:
        return "Running";
    case LevelState::Paused:
        return "Paused";
    case LevelState::Ended:
        return "Ended";
    case LevelState::Completed:
        return "Completed";
    }
    return "?";
}

} // namespace Platform::Store
