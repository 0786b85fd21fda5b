#pragma once

#include <string>

namespace TestSupport {

// The message of the error of kind E that raise() raises, or "<nothing raised>"; an error of another
// kind goes on up and fails the test.
template <class E, class F>
std::string messageOf(F&& raise) {
    try {
        raise();
    } catch (const E& error) {
        return error.what();
    }
    return "<nothing raised>";
}

} // namespace TestSupport
