#pragma once

#include "platform/FreeSlots.h"
#include "platform/Transform.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Platform {

// The transforms an index of world placements watches (the physics' boxes, the renderers), each
// with the entries that hang on it: one watch per transform, shared by its entries (a block's
// collider and its renderer are on one transform, several colliders may be). A watch's tag is what
// the transform reports its moves with; tag 0 is never used.
class TransformWatches {
public:
    struct Watch {
        Transform* transform = nullptr;
        std::vector<std::uint32_t> ids;
        bool pending = false; // for the owner: a move heard and not yet handled
    };

    TransformWatches() { watches_.emplace_back(); }

    // The watch entry id joins on the transform; 0 when the transform has no watcher place left
    // (the owner then polls its version).
    std::uint32_t join(Transform::Watcher& watcher, Transform& transform, std::uint32_t id) {
        if (const std::optional<std::uint32_t> watching = transform.watchTag(watcher)) {
            watches_[*watching].ids.push_back(id);
            return *watching;
        }
        if (!transform.hasWatcherRoom()) {
            return 0;
        }
        const std::uint32_t tag = takeFreeSlot(watches_, free_);
        watches_[tag] = Watch{&transform, {id}, false};
        transform.addWatcher(watcher, tag);
        return tag;
    }
    // The last entry to leave a watch ends it.
    void leave(Transform::Watcher& watcher, std::uint32_t tag, std::uint32_t id) {
        Watch& watch = watches_[tag];
        std::erase(watch.ids, id);
        if (watch.ids.empty()) {
            watch.transform->removeWatcher(watcher);
            watch = Watch{};
            free_.push_back(tag);
        }
    }
    // Every transform still watched stops being watched (the owner is going).
    void endAll(Transform::Watcher& watcher) {
        for (Watch& watch : watches_) {
            if (watch.transform) {
                watch.transform->removeWatcher(watcher);
            }
        }
    }
    // The watch of a tag a transform reported, or nullptr for one that has ended.
    Watch* find(std::uint32_t tag) {
        return tag < watches_.size() && watches_[tag].transform ? &watches_[tag] : nullptr;
    }
    Watch& operator[](std::uint32_t tag) { return watches_[tag]; }

private:
    std::vector<Watch> watches_;
    std::vector<std::uint32_t> free_;
};

} // namespace Platform
