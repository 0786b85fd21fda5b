#pragma once

#include "library/tools/Random.h"
#include "platform/Errors.h"
#include "platform/TypeName.h"

#include <concepts>
#include <cstdint>
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <type_traits>

namespace Varnel::Tools {

// The process-wide random generator and the helper that raises errors as "{thrower}: {message}".
class CommonTools {
public:
    CommonTools() = delete;

    // Created on first use and seeded from the clock; main thread only.
    static Random& random();
    // Makes the shared generator deterministic, for headless runs and tests.
    static void reseed(std::uint32_t seed);

    // The thrower is named by its dynamic class name without namespace. A pointer names its pointee.
    template <class E, class T>
    requires(!std::convertible_to<const T&, std::string_view>)
        [[noreturn]] static void throwException(const T& thrower, std::string_view message) {
        throwException<E>(std::string_view(throwerName(thrower)), message);
    }

    // The thrower given by its type name; a dotted full name is shortened to its last segment.
    template <class E>
    [[noreturn]] static void throwException(std::string_view throwerTypeName, std::string_view message) {
        static_assert(std::is_constructible_v<E, std::string>, "the error kind must take a message");
        throw E(fmt::format("{0}: {1}", Platform::TypeName::brief(throwerTypeName), message));
    }

    template <class T>
    [[noreturn]] static void throwStringEmptyOrNullException(const T& thrower, std::string_view name) {
        throwException<Platform::ArgumentException>(thrower, fmt::format("{0} can't be empty or null.", name));
    }

private:
    template <class T>
    static std::string throwerName(const T& thrower) {
        if constexpr (std::is_pointer_v<T>) {
            using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
            if constexpr (std::is_polymorphic_v<Pointee>) {
                if (thrower != nullptr) {
                    return Platform::TypeName::briefOf(*thrower);
                }
            }
            return Platform::TypeName::briefOf<Pointee>();
        } else {
            return Platform::TypeName::briefOf(thrower);
        }
    }
};

} // namespace Varnel::Tools
