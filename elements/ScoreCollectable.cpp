#include "elements/ScoreCollectable.h"

namespace Tessaro::Game {

void ScoreCollectable::onStart() {
    collectedListener_ = Adapted().OnCollected().addListener(*this, [this] {
        if (Platform::Store::Score* score = Score()) {
            score->increaseTempScore(1);
        }
    });
}

} // namespace Tessaro::Game
