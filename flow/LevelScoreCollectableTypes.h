#pragma once

#include "platform/store/Score.h"
#include "platform/store/World.h"

#include <string>

namespace Tessaro::Game {

// What a level counts into one of its scores.
enum class LevelScoreCollectableTypes { COIN = 0 };

class LevelScoreCollectableTypesExtension {
public:
    LevelScoreCollectableTypesExtension() = delete;

    // The value's name; a number outside the enumeration gives its digits.
    static std::string getName(LevelScoreCollectableTypes type);
    // The text every score of that kind has in its identifier; empty for an unknown value.
    static std::string getScoreIDPattern(LevelScoreCollectableTypes type);
    // The level's first score, in its score order, whose identifier holds the type's pattern;
    // nullptr when none does (or the type has no pattern).
    static Platform::Store::Score* getScore(LevelScoreCollectableTypes type, const Platform::Store::World& level);
};

} // namespace Tessaro::Game
