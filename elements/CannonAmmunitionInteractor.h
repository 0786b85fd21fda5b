#pragma once

#include "elements/CannonAmmunition.h"
#include "elements/InterfaceInteractor.h"
#include "platform/physics/Collider.h"

namespace Tessaro::Game {

// Collects its ammunition for a collector entering the trigger and tells the collector.
class CannonAmmunitionInteractor : public InterfaceInteractor<CannonAmmunition> {
public:
    void onTriggerEnter(Platform::Collider& other) override {
        ILevelElement* element = EngineClassesExtension::getLevelElement(&other);
        if (!startInteraction<ICannonAmmunitionCollector>(element)) {
            return;
        }
        CannonAmmunition& ammunition = Adapted();
        ammunition.collect();
        // The collector may have gone while the collection's listeners ran.
        if (ILevelElement* collector = LastInteractor()) {
            if (auto* facet = collector->getAdapter<ICannonAmmunitionCollector>()) {
                facet->onCannonAmmunitionCollected(ammunition);
            }
            endInteraction<ICannonAmmunitionCollector>(collector);
        }
    }
};

} // namespace Tessaro::Game
