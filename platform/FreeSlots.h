#pragma once

#include <cstdint>
#include <vector>

namespace Platform {

// A place in a table whose freed places are reused: the one freed last, else a new one at the end
// (default-made). The tables of the engine's indexes keep their entries' numbers stable this way.
template <class T>
std::uint32_t takeFreeSlot(std::vector<T>& table, std::vector<std::uint32_t>& freed) {
    if (!freed.empty()) {
        const std::uint32_t slot = freed.back();
        freed.pop_back();
        return slot;
    }
    table.emplace_back();
    return static_cast<std::uint32_t>(table.size() - 1);
}

} // namespace Platform
