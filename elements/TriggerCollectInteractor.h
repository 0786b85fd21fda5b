#pragma once

#include "elements/InterfaceInteractor.h"
#include "platform/physics/Collider.h"

namespace Tessaro::Game {

// Collects its piece when an element with the TCollector facet enters the piece's trigger. With
// ignoreTriggerVolumes, another trigger volume (a button's, an elevator's) never collects it.
template <class TPiece, class TCollector, bool ignoreTriggerVolumes>
class TriggerCollectInteractor : public InterfaceInteractor<TPiece> {
public:
    void onTriggerEnter(Platform::Collider& other) override {
        if (ignoreTriggerVolumes && other.isTrigger()) {
            return;
        }
        ILevelElement* element = EngineClassesExtension::getLevelElement(&other);
        if (this->template startInteraction<TCollector>(element)) {
            this->Adapted().collect();
        }
        this->template endInteraction<TCollector>(element);
    }
};

} // namespace Tessaro::Game
