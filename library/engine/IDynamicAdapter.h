#pragma once

#include "library/engine/IAdapter.h"

namespace Tessaro {

// An adapter whose target can be changed at run time.
template <class T>
class IDynamicAdapter : public IAdapter<T> {
public:
    virtual void adapt(T& adapted) = 0;
};

} // namespace Tessaro
