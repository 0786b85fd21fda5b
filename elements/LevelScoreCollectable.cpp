/*
 * Ties a collectable to whichever level is current when Score() is asked, keeping no score pointer
 * between calls.
 */
#include "elements/LevelScoreCollectable.h"

#include "flow/GameController.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void LevelScoreCollectable::describe(Platform::Serialization::TypeBuilder<LevelScoreCollectable>& type) {
    type.field("type", &LevelScoreCollectable::type);
}

// Null while no level is current, so callers must check.
Platform::Store::Score* LevelScoreCollectable::Score() {
    Platform::Store::Level* level = GameController::getInstance().getCurrentLevel();
    return level ? LevelScoreCollectableTypesExtension::getScore(type, *level) : nullptr;
}

} // namespace Tessaro::Game
