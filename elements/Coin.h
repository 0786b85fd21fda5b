#pragma once

#include "elements/Collectable.h"
#include "elements/ScoreCollectable.h"

namespace Tessaro::Game {

// A collectable that counts into a score.
class Coin : public Collectable {
protected:
    void onStart() override {
        Collectable::onStart();
        validateAdapterRequired<ScoreCollectable>(*this);
    }
};

} // namespace Tessaro::Game
