/*
 * Maps a score collectable to its name and identifier pattern, and uses that pattern to find the
 * matching score in a level.
 */
#include "flow/LevelScoreCollectableTypes.h"

#include "flow/GameModel.h"

namespace Tessaro::Game {

std::string LevelScoreCollectableTypesExtension::getName(LevelScoreCollectableTypes type) {
    switch (type) {
    case LevelScoreCollectableTypes::COIN:
        return "COIN";
    }
    return std::to_string(static_cast<int>(type));
}

std::string LevelScoreCollectableTypesExtension::getScoreIDPattern(LevelScoreCollectableTypes type) {
    switch (type) {
    case LevelScoreCollectableTypes::COIN:
        return GameModel::LEVEL_COIN_SCORE_ID_PATTERN;
    }
    return {};
}

Platform::Store::Score* LevelScoreCollectableTypesExtension::getScore(LevelScoreCollectableTypes type,
                                                                      const Platform::Store::World& level) {
    // An unknown type arrives at the lookup as an empty pattern, so the nullptr promised for it
    // depends on how findScoreByPattern treats empty text.
    return GameModel::findScoreByPattern(level, getScoreIDPattern(type));
}

} // namespace Tessaro::Game
