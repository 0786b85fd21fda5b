#pragma once

#include "elements/IDoor.h"
#include "elements/TimedAdapter.h"

namespace Tessaro::Game {

// Closes its door the configured time after each opening has ended.
class DoorTimedAdapter : public TimedAdapter<IDoor> {
protected:
    void onStart() override {
        TimedAdapter<IDoor>::onStart();
        timeAfter(Adapted().OnOpened(), [this] { Adapted().close(); });
    }
};

} // namespace Tessaro::Game
