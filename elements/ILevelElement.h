#pragma once

#include "elements/IAdaptable.h"
#include "library/engine/IBehaviour.h"
#include "platform/Errors.h"
#include "platform/TypeName.h"

namespace Tessaro {

// An interactive piece of a level: the one component at the top of the piece's hierarchy.
class ILevelElement : public IAdaptable, public virtual IBehaviour {
public:
    // Fails with "{element}: Adapter {TAdapter} is required by {requester} but is missing" when
    // getAdapter finds no TAdapter.
    template <class TAdapter, class TRequester>
    void validateAdapterRequired(const TRequester& requester) {
        if (!getAdapter<TAdapter>()) {
            throw Platform::MissingComponentException(Platform::TypeName::briefOf(*this) + ": Adapter " +
                                                      Platform::TypeName::briefOf<TAdapter>() + " is required by " +
                                                      Platform::TypeName::briefOf(requester) + " but is missing");
        }
    }
};

} // namespace Tessaro
