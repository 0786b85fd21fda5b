#pragma once

#include "library/storage/IStorage.h"

namespace Varnel::Storage {

// A storage that can tell whether its data fails its integrity check.
class IIntegerStorage : public virtual IStorage {
public:
    virtual bool isIntegrityViolated() = 0;
};

} // namespace Varnel::Storage
