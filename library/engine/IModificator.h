#pragma once

namespace Tessaro {

// Changes one thing; nullptr when there is none.
template <class T>
class IModificator {
public:
    virtual ~IModificator() = default;
    virtual T* getModificationTarget() = 0;
};

} // namespace Tessaro
