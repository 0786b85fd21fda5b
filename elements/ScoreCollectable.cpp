#include "elements/ScoreCollectable.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void ScoreCollectable::describe(Platform::Serialization::TypeBuilder<ScoreCollectable>& type) {
    type.abstractType();
}

void ScoreCollectable::onStart() {
    collectedListener_ = Adapted().OnCollected().addListener(*this, [this] {
        if (Platform::Store::Score* score = Score()) {
            score->increaseTempScore(1);
        }
    });
}

} // namespace Tessaro::Game
