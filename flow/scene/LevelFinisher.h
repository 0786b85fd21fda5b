#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Game {

// Ends the current level from a finish trigger or a dialog; a second trigger finds it ended already.
class LevelFinisher : public BehaviourBase {
public:
    static void describe(Platform::Serialization::TypeBuilder<LevelFinisher>& type);

    // Only a running or paused level is finished.
    void finishLevel(bool completed);
};

} // namespace Tessaro::Game
