#pragma once

#include "elements/ICannon.h"
#include "elements/LockedAdapter.h"

namespace Tessaro::Game {

// A cannon that is always locked: every successful attempt fires one shot.
class LockedCannon : public LockedAdapter<ICannon> {
public:
    bool IsLocked() override { return true; }

protected:
    void onUnlocked() override { Adapted().shoot(); }
};

} // namespace Tessaro::Game
