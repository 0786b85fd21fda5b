#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Game {

// Pauses the current level from a pause button.
class LevelPauser : public BehaviourBase {
public:
    static void describe(Platform::Serialization::TypeBuilder<LevelPauser>& type);

    // Only a running level is paused.
    void pauseLevel();
};

} // namespace Tessaro::Game
