#pragma once

#include "elements/IDoor.h"
#include "elements/LockedAdapter.h"

namespace Tessaro::Game {

// Locks a door while it is shut or shutting; a successful attempt opens it. A door that closes
// again is locked again.
class LockedDoor : public LockedAdapter<IDoor> {
public:
    bool IsLocked() override {
        const DoorStates state = Adapted().State();
        return state == DoorStates::CLOSED || state == DoorStates::CLOSING;
    }

protected:
    void onUnlocked() override { Adapted().open(); }
};

} // namespace Tessaro::Game
