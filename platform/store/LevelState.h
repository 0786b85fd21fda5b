#pragma once

namespace Platform::Store {

enum class LevelState { Idle = 0, Running = 1, Paused = 2, Ended = 3, Completed = 4 };

} // namespace Platform::Store
