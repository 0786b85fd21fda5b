#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/Text.h"

#include <memory>

namespace Tessaro::Game {

// Ends the current level from a finish trigger or a dialog; a second trigger finds it ended already.
// What follows a finish (closing the trigger, the way back to the map) hangs on onFinished, so a
// finish whose save failed leaves the trigger open for another try and tells the player why.
class LevelFinisher : public BehaviourBase {
public:
    static void describe(Platform::Serialization::TypeBuilder<LevelFinisher>& type);

    // Shows "Progress could not be saved: ..." while a finish could not be saved; may be missing.
    Platform::Ref<Platform::Text> saveMessage;
    // Raised once the level has ended and its end is saved.
    std::unique_ptr<Platform::SceneEvent<>> onFinished;

    // Only a running or paused level is finished.
    void finishLevel(bool completed);

private:
    // The frame of the last finish whose save failed: the character's colliders enter together, and
    // one failed try a frame is enough (each waits for the busy file).
    long long failedFrame_ = -1;
};

} // namespace Tessaro::Game
