#pragma once

#include "elements/IElevator.h"
#include "elements/InterfaceInteractor.h"
#include "platform/physics/Collider.h"

namespace Tessaro::Game {

// Keeps its elevator raised while an accepted trigger (the player, a push box) stays in the
// elevator's trigger volume; the elevator sinks when the last one has left.
class ElevatorInteractor : public InterfaceInteractor<IElevator> {
public:
    void onTriggerEnter(Platform::Collider& other) override;
    void onTriggerExit(Platform::Collider& other) override;
};

} // namespace Tessaro::Game
