#pragma once

#include <string>

namespace Tessaro::Game {

// The goods a level counts while it runs (cannon ammunition).
enum class LevelCollectableTypes { CANNON_AMMUNITION = 0 };

class LevelCollectableTypesExtension {
public:
    LevelCollectableTypesExtension() = delete;

    // The value's name; a number outside the enumeration gives its digits.
    static std::string getName(LevelCollectableTypes type);
    // The store item of the type; empty for an unknown value.
    static std::string getItemID(LevelCollectableTypes type);
};

} // namespace Tessaro::Game
