#pragma once

#include "library/engine/BehaviourBase.h"

namespace Tessaro::Game::Player {

// Puts a copy of a template into the level, once at start when asked to.
class Spawner : public BehaviourBase {
public:
    bool spawnOnStart = false;
    virtual void spawn() = 0;

protected:
    void onStart() override {
        if (spawnOnStart) {
            spawn();
        }
    }
};

} // namespace Tessaro::Game::Player
