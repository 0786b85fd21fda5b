#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Game {

// Lets a piece's own events count into the current level through the running game controller.
// Templates cannot name the controller of the scene they are copied into, and a controller placed
// in a level scene may be an idle second one; this always reaches the one that runs.
class CollectionCounter : public BehaviourBase {
public:
    static void describe(Platform::Serialization::TypeBuilder<CollectionCounter>& type);

    void collectedCoin();
    void collectedMagicCube();
};

} // namespace Tessaro::Game
