/*
 * Turns mangled C++ type names into dotted ones and cuts a dotted name down to its last segment.
 */
#include "platform/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Platform {

std::string TypeName::fullOfMangled(const char* mangledName) {
    int status = 0;
    // The demangler allocates its buffer with malloc, hence free as the deleter; when it fails,
    // the mangled name itself is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangledName;
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

// Dots inside template arguments are skipped by counting angle brackets: "A.List<B.C>" gives
// "List<B.C>", since its second dot is at depth 1. A name without dots comes back whole.
std::string TypeName::brief(std::string_view fullName) {
    // The last '.' outside template arguments starts the short name.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < fullName.size(); ++i) {
        char c = fullName[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (c == '.' && depth == 0) {
            start = i + 1;
        }
    }
    return std::string(fullName.substr(start));
}

std::string TypeName::brief(const std::type_info& type) {
    return brief(full(type));
}

} // namespace Platform
