#pragma once

#include "elements/Coin.h"
#include "elements/InterfaceInteractor.h"
#include "platform/physics/Collider.h"

namespace Tessaro::Game {

// Collects its coin when a coin collector enters the coin's trigger; other trigger volumes
// (a button's, an elevator's) do not.
class CoinInteractor : public InterfaceInteractor<Coin> {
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
