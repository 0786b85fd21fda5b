#include "elements/ActionButtonInteractor.h"

#include "player/EngineClassesExtension.h"

namespace Tessaro::Game {

void ActionButtonInteractor::onTriggerEnter(Platform::Collider& other) {
    if (startInteraction<IActionButtonPresser>(EngineClassesExtension::getLevelElement(&other))) {
        Adapted().press();
    }
}

void ActionButtonInteractor::onTriggerExit(Platform::Collider& other) {
    endInteraction<IActionButtonPresser>(EngineClassesExtension::getLevelElement(&other));
    // Also after a refused or unknown collider left: nobody inside means the button is up.
    if (!Interacting()) {
        Adapted().unpress();
    }
}

} // namespace Tessaro::Game
