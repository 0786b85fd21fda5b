#pragma once

#include "library/engine/BehaviourBase.h"

namespace Tessaro::Modificator {

// A component that changes something when a scene event asks it to.
class AbstractModificator : public BehaviourBase {
public:
    virtual void modify() = 0;
};

} // namespace Tessaro::Modificator
