#pragma once

#include "elements/InterfaceInteractor.h"
#include "platform/physics/Collider.h"
#include "player/EngineClassesExtension.h"

namespace Tessaro::Game {

// Holds its piece while an element with the TInteractionInterface facet stays in the piece's
// trigger volume: onHeld for each accepted entry, onReleased when nobody is left inside.
template <class TPiece, class TInteractionInterface>
class TriggerHoldInteractor : public InterfaceInteractor<TPiece> {
public:
    void onTriggerEnter(Platform::Collider& other) override {
        if (this->template startInteraction<TInteractionInterface>(EngineClassesExtension::getLevelElement(&other))) {
            onHeld();
        }
    }
    void onTriggerExit(Platform::Collider& other) override {
        this->template endInteraction<TInteractionInterface>(EngineClassesExtension::getLevelElement(&other));
        // Also after a refused or unknown collider left: nobody inside means the piece is let go.
        if (!this->Interacting()) {
            onReleased();
        }
    }

protected:
    virtual void onHeld() = 0;
    virtual void onReleased() = 0;
};

} // namespace Tessaro::Game
