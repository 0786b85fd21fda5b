#pragma once

#include "elements/Chest.h"
#include "elements/InterfaceInteractor.h"

namespace Tessaro::Game {

// Opens the chest when an opener touches it, with the opener's position as the drop point.
class ChestInteractor : public InterfaceInteractor<Chest> {
protected:
    void onContactBegin(const Platform::Collision& collision) override {
        ILevelElement* element = EngineClassesExtension::getOtherLevelElement(&collision);
        if (startInteraction<IChestOpener>(element)) {
            Adapted().open(LastInteractor()->SceneObject().transform());
        }
        endInteraction<IChestOpener>(element);
    }
};

} // namespace Tessaro::Game
