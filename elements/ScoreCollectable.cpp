#include "elements/ScoreCollectable.h"

#include "flow/GameController.h"

namespace Tessaro::Game {

void ScoreCollectable::onStart() {
    Adapted().OnCollected().addListener(*this, [this] {
        if (Platform::Store::Score* score = Score()) {
            score->increaseTempScore(1);
        }
    });
}

Platform::Store::Score* LevelScoreCollectable::Score() {
    Platform::Store::Level* level = GameController::getInstance().getCurrentLevel();
    return level ? LevelScoreCollectableTypesExtension::getScore(type, *level) : nullptr;
}

} // namespace Tessaro::Game
