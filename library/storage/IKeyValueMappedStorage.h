#pragma once

#include "library/storage/IStorage.h"

namespace Varnel::Storage {

class IKeyValueStorage;

// A wrapper that stores into another key-value storage.
class IKeyValueMappedStorage : public virtual IStorage {
public:
    virtual IKeyValueStorage& getKeyValueStorage() = 0;
};

} // namespace Varnel::Storage
