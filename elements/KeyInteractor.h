#pragma once

#include "elements/InterfaceInteractor.h"
#include "elements/Key.h"
#include "platform/physics/Collider.h"

namespace Tessaro::Game {

// Collects its key when a key collector enters the key's trigger, trigger volumes included.
class KeyInteractor : public InterfaceInteractor<Key> {
public:
    void onTriggerEnter(Platform::Collider& other) override {
        ILevelElement* element = EngineClassesExtension::getLevelElement(&other);
        if (startInteraction<IKeyCollector>(element)) {
            Adapted().collect();
        }
        endInteraction<IKeyCollector>(element);
    }
};

} // namespace Tessaro::Game
