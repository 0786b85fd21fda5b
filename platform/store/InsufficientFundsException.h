#pragma once

#include "platform/Errors.h"

namespace Platform::Store {

// A purchase whose price exceeds the balance of the item it is paid with.
class InsufficientFundsException : public Platform::Exception {
public:
    using Platform::Exception::Exception;
    const char* kind() const noexcept override { return "InsufficientFundsException"; }
};

} // namespace Platform::Store
