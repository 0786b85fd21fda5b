#pragma once

#include "elements/BridgeStates.h"
#include "elements/ILevelElement.h"
#include "platform/Event.h"

namespace Tessaro {

// A piece that lies in the walking surface (crossable) or out of it (uncrossable).
class IBridge : public virtual ILevelElement {
public:
    virtual BridgeStates State() const = 0;
    virtual Platform::SceneEvent<>& OnCrossable() = 0;
    virtual Platform::SceneEvent<>& OnStartToCrossable() = 0;
    virtual Platform::SceneEvent<>& OnUncrossable() = 0;
    virtual Platform::SceneEvent<>& OnStartToUncrossable() = 0;
    virtual void toCrossable() = 0;
    virtual void toUncrossable() = 0;
};

} // namespace Tessaro
