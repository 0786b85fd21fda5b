#include "elements/ScoreCollectable.h"

#include "flow/GameController.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void ScoreCollectable::describe(Platform::Serialization::TypeBuilder<ScoreCollectable>& type) {
    type.abstractType();
}

void ScoreCollectable::onStart() {
    collectedListener_ = Adapted().OnCollected().addListener(*this, [this] {
        // After the finish, or in a level whose gate is closed, a count would stay in the
        // temporary score and be paid with the next completion.
        if (!GameController::getInstance().levelIsUnderWay()) {
            return;
        }
        if (Platform::Store::Score* score = Score()) {
            score->increaseTempScore(1);
        }
    });
}

} // namespace Tessaro::Game
