#include "elements/CollectionCounter.h"

#include "flow/GameController.h"

namespace Tessaro::Game {

void CollectionCounter::collectedCoin() {
    GameController::getInstance().collectedCoin();
}

void CollectionCounter::collectedMagicCube() {
    GameController::getInstance().collectedMagicCube();
}

} // namespace Tessaro::Game
