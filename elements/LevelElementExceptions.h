#pragma once

#include "platform/Errors.h"

namespace Tessaro {

// A mis-built level: an element nested in another, an adapter without its element.
class InvalidLevelElementException : public Platform::Exception {
public:
    InvalidLevelElementException() : Exception("invalid level element") {}
    using Exception::Exception;
    const char* kind() const noexcept override { return "InvalidLevelElementException"; }
};

class InvalidLevelElementAdapterException : public Platform::Exception {
public:
    InvalidLevelElementAdapterException() : Exception("invalid level element adapter") {}
    using Exception::Exception;
    const char* kind() const noexcept override { return "InvalidLevelElementAdapterException"; }
};

} // namespace Tessaro
