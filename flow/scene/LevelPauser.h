#pragma once

#include "library/engine/BehaviourBase.h"

namespace Tessaro::Game {

// Pauses the current level from a pause button.
class LevelPauser : public BehaviourBase {
public:
    // Only a running level is paused.
    void pauseLevel();
};

} // namespace Tessaro::Game
