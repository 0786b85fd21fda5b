#pragma once

#include "elements/ActionButton.h"
#include "elements/TriggerHoldInteractor.h"

namespace Tessaro::Game {

// Keeps its button pressed while an accepted presser stays in the button's trigger volume; the
// button comes up when the last one has left.
class ActionButtonInteractor : public TriggerHoldInteractor<ActionButton, IActionButtonPresser> {
protected:
    void onHeld() override;
    void onReleased() override;
};

} // namespace Tessaro::Game
