#pragma once

namespace Varnel::Storage {

// Something that can remove everything it holds.
class IDeletable {
public:
    virtual ~IDeletable() = default;
    // Named so because `delete` is a keyword.
    virtual void deleteAll() = 0;
};

} // namespace Varnel::Storage
