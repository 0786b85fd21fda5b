#pragma once

namespace Tessaro::Game {

// What input and camera obey: playing the level, looking around it, or a menu in front.
enum class GameModes { Play = 0, View = 1, Menu = 2 };

} // namespace Tessaro::Game
