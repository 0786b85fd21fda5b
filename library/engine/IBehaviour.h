#pragma once

#include "library/engine/IComponent.h"

namespace Platform {
class Component;
}

namespace Tessaro {

// Exposes the component itself, so that callers can run routines on it.
class IBehaviour : public virtual IComponent {
public:
    virtual Platform::Component& Behaviour() = 0;
};

} // namespace Tessaro
