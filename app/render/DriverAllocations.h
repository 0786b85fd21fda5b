#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Tessaro::App {

// While one lives, the leak checker ignores new blocks. The GL driver (Mesa's software one above
// all) keeps a few blocks it never frees and is unloaded before the check can see them; they are not
// ours to track, so calls that make driver objects hold one.
class DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler disabler_;
#else
public:
    // Nothing to do without the leak checker; not trivial, so holding one is no unused variable.
    DriverAllocations() {}
#endif
};

} // namespace Tessaro::App
