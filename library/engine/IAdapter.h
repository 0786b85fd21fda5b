#pragma once

namespace Tessaro {

// Points at another object it stands for.
template <class T>
class IAdapter {
public:
    virtual ~IAdapter() = default;
    virtual T& Adapted() = 0;
};

} // namespace Tessaro
