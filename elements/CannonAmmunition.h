#pragma once

#include "elements/Collectable.h"
#include "elements/LevelCollectableItem.h"

namespace Tessaro::Game {

// A collectable that adds one cannon ammunition to the store.
class CannonAmmunition : public Collectable {
protected:
    void onStart() override {
        Collectable::onStart();
        validateAdapterRequired<LevelCollectableItem>(*this);
    }
};

} // namespace Tessaro::Game
