/*
 * Tests values for null with a check chosen from their type at compile time, and casts pointers so
 * that null passes through while a mismatch throws. The shared_ptr cast relies on the raw pointer
 * one, and its failures, like throwException, end in CommonTools.
 */
#pragma once

#include "library/tools/CommonTools.h"
#include "platform/Errors.h"
#include "platform/TypeName.h"

#include <fmt/format.h>
#include <memory>
#include <string_view>
#include <type_traits>

namespace Varnel {

// Null tests, checked casts and equality on any value. Pointer-like values (raw and smart pointers,
// optionals, anything with a bool test) can be null; plain values never are.
class ObjectExtension {
public:
    ObjectExtension() = delete;

    template <class T>
    static bool isNull(const T& value) {
        if constexpr (std::is_null_pointer_v<T>) {
            return true;
        } else if constexpr (std::is_pointer_v<T> || std::is_member_pointer_v<T>) {
            return value == nullptr;
        } else if constexpr (requires { value.expired(); }) {
            // A weak_ptr has no bool test, so expiry decides; one that never pointed at anything
            // counts as expired too.
            return value.expired();
        } else if constexpr (std::is_class_v<T> && std::is_constructible_v<bool, const T&>) {
            // Explicit bool conversions count as well. An optional<bool> holding false is not
            // null, since only the presence of a value is tested.
            return !static_cast<bool>(value);
        } else {
            return false;
        }
    }

    template <class T>
    static bool isNotNull(const T& value) {
        return !isNull(value);
    }

    // Null for null; an InvalidCastException when the object is not a T.
    template <class T, class U>
    static T* cast(U* value) {
        if (value == nullptr) {
            return nullptr;
        }
        // Casts to the same type or a base need no run-time check, so U may lack virtual functions
        // here.
        if constexpr (std::is_convertible_v<U*, T*>) {
            return value;
        } else {
            static_assert(std::is_polymorphic_v<U>, "only a polymorphic object can be cast down or across");
            if (auto* result = dynamic_cast<T*>(value)) {
                return result;
            }
            throwCastException<T>(*value);
        }
    }

    template <class T, class U>
    static std::shared_ptr<T> cast(const std::shared_ptr<U>& value) {
        // The aliasing constructor shares ownership with value while pointing at the T, so no
        // second control block is made.
        return std::shared_ptr<T>(value, cast<T>(value.get()));
    }

    template <class A, class B>
    static bool equalsNot(const A& a, const B& b) {
        return !(a == b);
    }

    template <class E, class T>
    [[noreturn]] static void throwException(const T& thrower, std::string_view message) {
        Tools::CommonTools::throwException<E>(thrower, message);
    }

private:
    template <class T, class U>
    [[noreturn]] static void throwCastException(const U& value) {
        Tools::CommonTools::throwException<Platform::InvalidCastException>(
            value, fmt::format("can't be cast to {0}.", Platform::TypeName::briefOf<T>()));
    }
};

} // namespace Varnel
