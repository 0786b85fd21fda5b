/*
 * Forwards two operations without arguments to the game controller; no count is kept here, and the
 * controller is looked up anew on each call and not stored.
 */
#include "elements/CollectionCounter.h"

#include "flow/GameController.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void CollectionCounter::describe(Platform::Serialization::TypeBuilder<CollectionCounter>& type) {
    type.operation("collectedCoin", &CollectionCounter::collectedCoin)
        .operation("collectedMagicCube", &CollectionCounter::collectedMagicCube);
}

void CollectionCounter::collectedCoin() {
    GameController::getInstance().collectedCoin();
}

void CollectionCounter::collectedMagicCube() {
    GameController::getInstance().collectedMagicCube();
}

} // namespace Tessaro::Game
