#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Condition {

// Answers one yes/no question on demand, fresh each time.
class AbstractConditionModuleBase : public BehaviourBase {
public:
    static void describe(Platform::Serialization::TypeBuilder<AbstractConditionModuleBase>& type);

    virtual bool isConditionFulfilled() = 0;
};

template <class T>
class AbstractConditionModule : public AbstractConditionModuleBase {
public:
    // Defined in the header: each instantiation is registered on its own.
    static void describe(Platform::Serialization::TypeBuilder<AbstractConditionModule>& type) { type.abstractType(); }

    using AbstractConditionModuleBase::isConditionFulfilled;
    virtual bool isConditionFulfilled(T* subject) = 0;
};

} // namespace Tessaro::Condition
