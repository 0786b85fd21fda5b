#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Modificator {

// A component that changes something when a scene event asks it to.
class AbstractModificator : public BehaviourBase {
public:
    static void describe(Platform::Serialization::TypeBuilder<AbstractModificator>& type);

    virtual void modify() = 0;
};

} // namespace Tessaro::Modificator
