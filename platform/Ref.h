#pragma once

#include "platform/Errors.h"
#include "platform/Object.h"
#include "platform/TypeName.h"

#include <cstdint>
#include <type_traits>

namespace Platform {

// A weak handle to an object or to an interface implemented by one. It answers "missing" (never
// set) and "destroyed" (set, but the object has been destroyed since), and never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { assign(target); }
    Ref(T& target) { assign(&target); }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        assign(other.rawLookup());
        if (other.isDestroyed()) {
            slot_ = other.slot_;
            generation_ = other.generation_;
            pointer_ = nullptr;
        }
    }

    // The target, or nullptr when missing or destroyed.
    T* get() const {
        Object* object = ObjectRegistry::lookup(slot_, generation_);
        return object && !object->isDestroyed() ? pointer_ : nullptr;
    }
    // The target while its memory is still there, destroyed or not (destruction waits for the end
    // of the frame): lets an end-of-contact callback still read who left. Never dangles.
    T* peek() const { return ObjectRegistry::lookup(slot_, generation_) ? pointer_ : nullptr; }
    T* operator->() const { return &require(); }
    T& operator*() const { return require(); }
    explicit operator bool() const { return get() != nullptr; }

    bool isMissing() const { return slot_ == 0; }
    bool isDestroyed() const { return slot_ != 0 && get() == nullptr; }
    bool isAlive() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    // The target, raising MissingReferenceException when there is none.
    T& require() const {
        if (T* target = get()) {
            return *target;
        }
        throw MissingReferenceException(isMissing() ? "reference to " + TypeName::briefOf<T>() + " is not set"
                                                    : "referenced " + TypeName::briefOf<T>() + " has been destroyed");
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.slot_ == b.slot_ && a.generation_ == b.generation_; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <class U>
    friend class Ref;

    T* rawLookup() const { return get(); }

    void assign(T* target) {
        if (!target) {
            return;
        }
        const Object* object;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = target;
        } else {
            object = dynamic_cast<const Object*>(target);
        }
        if (!object) {
            return;
        }
        slot_ = object->slot();
        generation_ = object->generation();
        pointer_ = target;
    }

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    T* pointer_ = nullptr;
};

} // namespace Platform
