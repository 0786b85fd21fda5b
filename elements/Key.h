#pragma once

#include "elements/Collectable.h"
#include "elements/LevelEquippable.h"

namespace Tessaro::Game {

// A collectable that equips a key good; locked doors test and spend it.
class Key : public Collectable {
protected:
    void onStart() override {
        Collectable::onStart();
        validateAdapterRequired<LevelEquippable>(*this);
    }
};

} // namespace Tessaro::Game
