#pragma once

#include "elements/IDoor.h"
#include "elements/InterfaceInteractor.h"
#include "platform/physics/Collider.h"

namespace Tessaro::Game {

// Opens its door when a door opener touches it.
class DoorInteractorSimple : public InterfaceInteractor<IDoor> {
protected:
    void onContactBegin(const Platform::Collision& collision) override {
        if (startInteraction<IDoorOpener>(EngineClassesExtension::getOtherLevelElement(&collision))) {
            Adapted().open();
        }
        endInteraction<IDoorOpener>(LastInteractor());
    }
};

} // namespace Tessaro::Game
