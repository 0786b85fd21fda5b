#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// Base of everything a scene holds (scene objects and components). Each object owns a slot in the
// registry below; a Ref is a slot plus the slot's generation, so it can tell "never set" from
// "destroyed" without keeping the object alive.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Destroyed objects report it at once; their memory goes at the end of the frame.
    bool isDestroyed() const { return destroyed_; }
    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

    virtual std::string toString() const;

protected:
    void markDestroyed() { destroyed_ = true; }

private:
    friend class Engine;
    std::uint32_t slot_;
    std::uint32_t generation_;
    bool destroyed_ = false;
};

// Slot table behind Ref. Main thread only, like everything in a scene.
class ObjectRegistry {
public:
    static Object* lookup(std::uint32_t slot, std::uint32_t generation) {
        if (slot >= slots().size()) {
            return nullptr;
        }
        const Slot& entry = slots()[slot];
        return entry.generation == generation ? entry.object : nullptr;
    }
    static std::size_t liveCount();

private:
    friend class Object;
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& slots();
    static std::vector<std::uint32_t>& freeSlots();
    static std::uint32_t acquire(Object* object, std::uint32_t& generation);
    static void release(std::uint32_t slot);
};

} // namespace Platform
