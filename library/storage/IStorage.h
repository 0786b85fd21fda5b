#pragma once

#include "library/storage/IDeletable.h"
#include "library/storage/ISaveable.h"

namespace Varnel::Storage {

// Storages combine with the contracts below (an XML storage is a key-value storage and checks its
// integrity), so those derive from this one virtually and a storage has one save and one delete.
class IStorage : public virtual ISaveable, public virtual IDeletable {};

} // namespace Varnel::Storage
