#pragma once

#include "elements/ActionButton.h"
#include "elements/InterfaceInteractor.h"
#include "platform/physics/Collider.h"

namespace Tessaro::Game {

// Keeps its button pressed while an accepted presser stays in the button's trigger volume; the
// button comes up when the last one has left.
class ActionButtonInteractor : public InterfaceInteractor<ActionButton> {
public:
    void onTriggerEnter(Platform::Collider& other) override;
    void onTriggerExit(Platform::Collider& other) override;
};

} // namespace Tessaro::Game
