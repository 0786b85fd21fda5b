#pragma once

#include "library/engine/BehaviourBase.h"

namespace Tessaro::Game {

// Lets a piece's own events count into the current level through the running game controller.
// Templates cannot name the controller of the scene they are copied into, and a controller placed
// in a level scene may be an idle second one; this always reaches the one that runs.
class CollectionCounter : public BehaviourBase {
public:
    void collectedCoin();
    void collectedMagicCube();
};

} // namespace Tessaro::Game
