#pragma once

namespace Tessaro {

// The lock side of a piece: whether an unlock attempt means anything now.
class ILocked {
public:
    virtual ~ILocked() = default;
    virtual bool IsLocked() = 0;
};

} // namespace Tessaro
