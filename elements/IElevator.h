#pragma once

#include "elements/ElevatorStates.h"
#include "elements/ILevelElement.h"

namespace Tessaro {

// A piece that moves between a sunken and a raised position. raise() and sink() are requests: the
// elevator decides by its state.
class IElevator : public virtual ILevelElement {
public:
    virtual bool Raising() const = 0;
    virtual bool Sinking() const = 0;
    virtual ElevatorStates State() const = 0;
    virtual void raise() = 0;
    virtual void sink() = 0;
};

} // namespace Tessaro
