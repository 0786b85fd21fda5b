#pragma once

#include "elements/IElevator.h"
#include "elements/TriggerHoldInteractor.h"

namespace Tessaro::Game {

// Keeps its elevator raised while an accepted trigger (the player, a push box) stays in the
// elevator's trigger volume; the elevator sinks when the last one has left.
class ElevatorInteractor : public TriggerHoldInteractor<IElevator, IElevatorTrigger> {
protected:
    void onHeld() override;
    void onReleased() override;
};

} // namespace Tessaro::Game
