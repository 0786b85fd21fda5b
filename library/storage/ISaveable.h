#pragma once

namespace Varnel::Storage {

// Something whose stored values can be made durable.
class ISaveable {
public:
    virtual ~ISaveable() = default;
    virtual void save() = 0;
};

} // namespace Varnel::Storage
