#include "elements/ElevatorInteractor.h"

#include "player/EngineClassesExtension.h"

namespace Tessaro::Game {

void ElevatorInteractor::onTriggerEnter(Platform::Collider& other) {
    if (startInteraction<IElevatorTrigger>(EngineClassesExtension::getLevelElement(&other))) {
        Adapted().raise();
    }
}

void ElevatorInteractor::onTriggerExit(Platform::Collider& other) {
    endInteraction<IElevatorTrigger>(EngineClassesExtension::getLevelElement(&other));
    // Also after a refused or unknown collider left: nobody inside means the elevator goes down.
    if (!Interacting()) {
        Adapted().sink();
    }
}

} // namespace Tessaro::Game
