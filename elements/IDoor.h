#pragma once

#include "elements/DoorStates.h"
#include "elements/ILevelElement.h"
#include "platform/Event.h"

namespace Tessaro {

// A piece that opens and closes. open() and close() are requests: the door decides by its state.
class IDoor : public virtual ILevelElement {
public:
    virtual Platform::SceneEvent<>& OnOpened() = 0;
    virtual Platform::SceneEvent<>& OnStartOpening() = 0;
    virtual Platform::SceneEvent<>& OnClosed() = 0;
    virtual Platform::SceneEvent<>& OnStartClosing() = 0;
    virtual DoorStates State() const = 0;
    virtual void open() = 0;
    virtual void close() = 0;
};

} // namespace Tessaro
