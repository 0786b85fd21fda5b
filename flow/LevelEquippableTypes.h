#pragma once

#include <string>

namespace Tessaro::Game {

// The goods a level lets the player pick up and equip (the keys).
enum class LevelEquippableTypes { BLUE_KEY = 0, RED_KEY = 1 };

class LevelEquippableTypesExtension {
public:
    LevelEquippableTypesExtension() = delete;

    // The value's name; a number outside the enumeration gives its digits.
    static std::string getName(LevelEquippableTypes type);
    // The store item of the type; empty for an unknown value.
    static std::string getItemID(LevelEquippableTypes type);
};

} // namespace Tessaro::Game
