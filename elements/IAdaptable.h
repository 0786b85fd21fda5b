#pragma once

#include "platform/Object.h"
#include "platform/SceneObject.h"

#include <vector>

namespace Tessaro {

// Something that answers for its facets: itself, adapters registered from outside, or adapter
// components in its own hierarchy.
class IAdaptable {
public:
    virtual ~IAdaptable() = default;

    // The facet of type TAdapter, or nullptr: (1) this itself, (2) the first external adapter of
    // that type, (3) the first component of that type on the own object or its active descendants.
    template <class TAdapter>
    TAdapter* getAdapter() {
        if (auto* self = dynamic_cast<TAdapter*>(this)) {
            return self;
        }
        for (Platform::Object* adapter : externalAdapterObjects()) {
            if (auto* typed = dynamic_cast<TAdapter*>(adapter)) {
                return typed;
            }
        }
        return adapterSearchRoot().template getComponentInChildren<TAdapter>(false);
    }

protected:
    // The live external adapters, in registration order.
    virtual std::vector<Platform::Object*> externalAdapterObjects() = 0;
    virtual Platform::SceneObject& adapterSearchRoot() = 0;
};

} // namespace Tessaro
