#pragma once

namespace Tessaro {

// Names one thing for others to use; nullptr when there is none.
template <class T>
class IProvider {
public:
    virtual ~IProvider() = default;
    virtual T* getProvided() = 0;
};

} // namespace Tessaro
