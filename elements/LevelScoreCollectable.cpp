#include "elements/LevelScoreCollectable.h"

#include "flow/GameController.h"

namespace Tessaro::Game {

Platform::Store::Score* LevelScoreCollectable::Score() {
    Platform::Store::Level* level = GameController::getInstance().getCurrentLevel();
    return level ? LevelScoreCollectableTypesExtension::getScore(type, *level) : nullptr;
}

} // namespace Tessaro::Game
