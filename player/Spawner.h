#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Game::Player {

// Puts a copy of a template into the level, once at start when asked to.
class Spawner : public BehaviourBase {
public:
    bool spawnOnStart = false;

    static void describe(Platform::Serialization::TypeBuilder<Spawner>& type);

    virtual void spawn() = 0;

protected:
    void onStart() override {
        if (spawnOnStart) {
            spawn();
        }
    }
};

} // namespace Tessaro::Game::Player
