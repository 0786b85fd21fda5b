/*
 * Gives each object a slot in a process-wide table when it is constructed and takes the slot back
 * when it is destroyed. Freed slots are reused, the last one freed first, and the generation
 * stored beside the pointer tells the new tenant from the old.
 */
#include "platform/Object.h"

#include "platform/TypeName.h"

namespace Platform {

Object::Object() {
    slot_ = ObjectRegistry::acquire(this, generation_);
}

Object::~Object() {
    ObjectRegistry::release(slot_);
}

std::string Object::toString() const {
    return TypeName::briefOf(*this);
}

std::vector<ObjectRegistry::Slot>& ObjectRegistry::slots() {
    static std::vector<Slot> table(1); // slot 0 stays empty: a zero Ref means "none"
    return table;
}

std::vector<std::uint32_t>& ObjectRegistry::freeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

std::uint32_t ObjectRegistry::acquire(Object* object, std::uint32_t& generation) {
    auto& table = slots();
    auto& free = freeSlots();
    std::uint32_t slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(table.size());
        table.emplace_back();
    }
    table[slot].object = object;
    generation = table[slot].generation;
    return slot;
}

void ObjectRegistry::release(std::uint32_t slot) {
    Slot& entry = slots()[slot];
    entry.object = nullptr;
    // Makes older handles fail the lookup: one holding generation 1 no longer matches once the
    // slot is at 2, even after another object moves in.
    ++entry.generation;
    if (entry.generation == 0) {
        entry.generation = 1; // zero never names a live object
    }
    freeSlots().push_back(slot);
}

std::size_t ObjectRegistry::liveCount() {
    // Slot 0 is not counted: a table of 5 with 1 free slot holds 3 objects.
    return slots().size() - 1 - freeSlots().size();
}

} // namespace Platform
