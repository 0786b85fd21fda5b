#pragma once

#include "platform/Transform.h"
#include "platform/TransformWatches.h"
#include "platform/physics/Box.h"
#include "platform/physics/BroadphaseGrid.h"
#include "platform/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace Platform {

class Collider;
class RigidBody;

// The physics world's record of every registered collider: its world box, its body and its place in
// the grid. Entries follow their colliders lazily: transforms report their moves (static boxes are
// re-indexed only when they move), colliders report shape changes, and refresh() brings the entries
// that changed up to date before a step or a query reads them.
class ColliderIndex : private Transform::Watcher {
public:
    struct Entry {
        Collider* collider = nullptr; // none for a free entry
        RigidBody* body = nullptr;    // the owning body, none for a static collider
        Box box;
        std::uint64_t serial = 0;
        std::uint64_t transformVersion = 0;
        std::uint64_t shapeVersion = 0;
        GridSpan span;
        std::uint32_t watch = 0; // the transform watch it hangs on, 0 when polled
        std::uint32_t stamp = 0;
        bool trigger = false;
        bool character = false; // a character controller: moved by code, reports like a body
        bool valid = false;     // the box is finite and in the grid
        bool placed = false;
        bool pending = false;
        bool ownerDirty = false;
        bool reportedBad = false;

        bool moving() const { return body != nullptr || character; }
    };
    // Told when a collider's body changes (from, to: either may be none).
    using OwnerChanged = std::function<void(std::uint32_t id, RigidBody* from, RigidBody* to)>;

    explicit ColliderIndex(OwnerChanged ownerChanged);
    ~ColliderIndex();
    ColliderIndex(const ColliderIndex&) = delete;
    ColliderIndex& operator=(const ColliderIndex&) = delete;

    std::uint32_t add(Collider& collider);
    void remove(std::uint32_t id);
    // The collider's shape changed, or its body may have.
    void markChanged(std::uint32_t id, bool ownerToo);
    void refresh();
    // The world moved this entry's transform itself: take the new box at once.
    void moved(std::uint32_t id);

    Entry& entry(std::uint32_t id) { return entries_[id]; }
    const Entry& entry(std::uint32_t id) const { return entries_[id]; }
    std::size_t count() const { return entries_.size() - 1 - free_.size(); }
    // Every live entry, in id order (for the world's shutdown).
    std::vector<std::uint32_t> liveIds() const;

    // The ids of usable entries (valid box, collider not destroyed) whose cells meet the region, each
    // once, in no particular order.
    void gather(const Box& region, std::vector<std::uint32_t>& out);

    RaycastHit raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                       bool ignoreTriggers);
    RaycastHit boxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                       float maxDistance, std::uint32_t layerMask, bool ignoreTriggers);

private:
    void transformMoved(std::uint32_t tag) override;
    void update(std::uint32_t id);
    void takeBox(Entry& entry);
    RigidBody* ownerOf(const Collider& collider) const;
    bool usable(const Entry& entry) const;
    bool passes(const Entry& entry, std::uint32_t layerMask, bool ignoreTriggers) const;
    std::uint32_t nextStamp();
    void consider(RaycastHit& best, std::uint64_t& bestSerial, const Entry& entry, float distance,
                  const glm::vec3& point, const glm::vec3& normal) const;
    // The walk the ray cast and the box cast share: the nearest usable entry passing the filter that
    // the shape meets within maxDistance along its direction.
    template <class Shape>
    RaycastHit firstHit(const Shape& shape, float maxDistance, std::uint32_t layerMask, bool ignoreTriggers);

    OwnerChanged ownerChanged_;
    BroadphaseGrid grid_;
    std::vector<Entry> entries_; // entry 0 is never used
    std::vector<std::uint32_t> free_;
    TransformWatches watches_;
    std::vector<std::uint32_t> pendingWatches_;
    std::vector<std::uint32_t> pendingIds_;
    std::vector<std::uint32_t> polled_; // entries whose transform another watcher holds
    std::uint32_t stamp_ = 0;
};

} // namespace Platform
