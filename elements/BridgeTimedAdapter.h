#pragma once

#include "elements/IBridge.h"
#include "elements/TimedAdapter.h"

namespace Tessaro::Game {

// Turns its bridge uncrossable again the configured time after each time it became crossable.
class BridgeTimedAdapter : public TimedAdapter<IBridge> {
protected:
    void onStart() override {
        TimedAdapter<IBridge>::onStart();
        timeAfter(Adapted().OnCrossable(), [this] { Adapted().toUncrossable(); });
    }
};

} // namespace Tessaro::Game
