/*
 * Gives the errors one base, so a handler can catch Exception and ask kind() for the name, or
 * catch one derived class alone. The derived classes are stamped out by a macro and differ only in
 * that name.
 */
#pragma once

#include <stdexcept>
#include <string>

namespace Platform {

// The error kinds the game raises. Each carries its kind's name so the engine's log can say what
// ended a callback.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // Virtual, so a handler holding an Exception& still gets the derived name.
    virtual const char* kind() const noexcept { return "Exception"; }
};

// #Name turns the class name into a string literal, so FormatException reports "FormatException".
// The semicolon is left to each use.
#define PLATFORM_ERROR_KIND(Name)                                                                                      \
    class Name : public Exception {                                                                                    \
    public:                                                                                                            \
        using Exception::Exception;                                                                                    \
        const char* kind() const noexcept override { return #Name; }                                                   \
    }

PLATFORM_ERROR_KIND(ArgumentException);
PLATFORM_ERROR_KIND(InvalidOperationException);
PLATFORM_ERROR_KIND(InvalidCastException);
PLATFORM_ERROR_KIND(FormatException);
PLATFORM_ERROR_KIND(MissingComponentException);
PLATFORM_ERROR_KIND(MissingReferenceException);
PLATFORM_ERROR_KIND(KeyNotFoundException);
PLATFORM_ERROR_KIND(NotImplementedException);
PLATFORM_ERROR_KIND(CryptographicException);

#undef PLATFORM_ERROR_KIND

} // namespace Platform
