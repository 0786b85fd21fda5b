#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Platform {

// The enabled components of one kind, in the order they were enabled, kept by the engine for the
// passes that would otherwise search every scene for them (cameras, lights, canvases, particle
// systems). Members join when enabled and leave when disabled or destroyed, both in constant time;
// a member is never held past its onDisabled, so the list never dangles.
template <class T>
class EnabledList {
public:
    void add(T& item) {
        if (places_.try_emplace(&item, items_.size()).second) {
            items_.push_back(&item);
            ++changes_;
        }
    }
    void remove(T& item) {
        const auto found = places_.find(&item);
        if (found == places_.end()) {
            return;
        }
        items_[found->second] = nullptr;
        places_.erase(found);
        ++changes_;
        // Holes go once they are half the list, so a pass stays linear in the members.
        if (++holes_ * 2 > items_.size()) {
            compact();
        }
    }
    bool contains(const T& item) const { return places_.contains(const_cast<T*>(&item)); }
    std::size_t size() const { return places_.size(); }
    // Bumped on every join and leave, for callers that keep something made from the list.
    std::uint64_t changes() const { return changes_; }

    // The members in the order they joined, copied: the visit may enable or disable members.
    std::vector<T*> items() const {
        std::vector<T*> out;
        out.reserve(places_.size());
        for (T* item : items_) {
            if (item) {
                out.push_back(item);
            }
        }
        return out;
    }

private:
    void compact() {
        std::size_t kept = 0;
        for (T* item : items_) {
            if (item) {
                places_[item] = kept;
                items_[kept++] = item;
            }
        }
        items_.resize(kept);
        holes_ = 0;
    }

    std::vector<T*> items_;
    std::unordered_map<T*, std::size_t> places_;
    std::size_t holes_ = 0;
    std::uint64_t changes_ = 0;
};

} // namespace Platform
