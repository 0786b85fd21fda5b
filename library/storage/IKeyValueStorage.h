#pragma once

#include "library/storage/IStorage.h"

#include <optional>
#include <string>

namespace Varnel::Storage {

// Text values under text keys. A value may be "no value" (std::nullopt): a default the caller left
// out, or a key an XML storage has marked for removal but not saved yet.
class IKeyValueStorage : public virtual IStorage {
public:
    virtual void storeValue(const std::string& key, const std::optional<std::string>& value) = 0;
    virtual void deleteValue(const std::string& key) = 0;
    virtual std::optional<std::string> getValue(const std::string& key,
                                                const std::optional<std::string>& defaultValue) = 0;
    virtual bool hasKey(const std::string& key) = 0;
};

} // namespace Varnel::Storage
