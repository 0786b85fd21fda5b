#pragma once

#include "elements/InterfaceInteractor.h"
#include "elements/MagicCube.h"
#include "platform/physics/Collider.h"

namespace Tessaro::Game {

// Collects its cube as a coin is collected: when a coin collector enters the cube's trigger, and
// never for another trigger volume.
class MagicCubeInteractor : public InterfaceInteractor<MagicCube> {
public:
    void onTriggerEnter(Platform::Collider& other) override {
        if (other.isTrigger()) {
            return;
        }
        ILevelElement* element = EngineClassesExtension::getLevelElement(&other);
        if (startInteraction<ICoinCollector>(element)) {
            Adapted().collect();
        }
        endInteraction<ICoinCollector>(element);
    }
};

} // namespace Tessaro::Game
