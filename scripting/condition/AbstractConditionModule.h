#pragma once

#include "library/engine/BehaviourBase.h"

namespace Tessaro::Condition {

// Answers one yes/no question on demand, fresh each time.
class AbstractConditionModuleBase : public BehaviourBase {
public:
    virtual bool isConditionFulfilled() = 0;
};

template <class T>
class AbstractConditionModule : public AbstractConditionModuleBase {
public:
    using AbstractConditionModuleBase::isConditionFulfilled;
    virtual bool isConditionFulfilled(T* subject) = 0;
};

} // namespace Tessaro::Condition
