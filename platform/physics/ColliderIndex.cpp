#include "platform/physics/ColliderIndex.h"

#include "platform/FreeSlots.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform {

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float Tolerance = Box::Tolerance;

// The span of the line origin + t * direction inside the box, one slab per axis, with the axis whose
// slab it enters last. False when the line runs parallel to a slab and `within(a)` says it lies
// outside that slab.
struct SlabSpan {
    float near = -Infinity;
    float far = Infinity;
    int axis = -1;
};
template <class Within>
bool slabSpan(const glm::vec3& origin, const glm::vec3& direction, const Box& box, Within within, SlabSpan& span) {
    for (int a = 0; a < 3; ++a) {
        const float d = direction[a];
        if (d == 0) {
            if (!within(a)) {
                return false;
            }
            continue;
        }
        float t1 = (box.min[a] - origin[a]) / d;
        float t2 = (box.max[a] - origin[a]) / d;
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        if (t1 > span.near) {
            span.near = t1;
            span.axis = a;
        }
        span.far = std::min(span.far, t2);
    }
    return true;
}

// Where a ray meets a box, touching included; misses when the origin is inside the box (you cannot
// hit what you are in). On a hit, distance and the axis of the face it enters by.
bool rayMeetsBox(const glm::vec3& origin, const glm::vec3& direction, const Box& box, float& distance, int& axis) {
    SlabSpan span;
    const auto within = [&](int a) { return origin[a] >= box.min[a] && origin[a] <= box.max[a]; };
    if (!slabSpan(origin, direction, box, within, span)) {
        return false;
    }
    axis = span.axis;
    if (axis < 0 || span.near > span.far || span.far < 0 || span.near < -Tolerance) {
        return false;
    }
    distance = std::max(span.near, 0.0f);
    return true;
}

// Where a moving box first blocks against another, with the rule of the movers: on every axis the
// box does not move along it must overlap strictly, so a box cast along a floor does not hit the
// floor. Boxes it starts inside are not hit.
bool boxMeetsBox(const glm::vec3& center, const glm::vec3& half, const glm::vec3& direction, const Box& box,
                 float& distance, int& axis) {
    const Box grown = box.expanded(half);
    SlabSpan span;
    const auto within = [&](int a) {
        return center[a] > grown.min[a] + Tolerance && center[a] < grown.max[a] - Tolerance;
    };
    if (!slabSpan(center, direction, grown, within, span)) {
        return false;
    }
    axis = span.axis;
    if (axis < 0 || span.near >= span.far - Tolerance || span.near < -Tolerance) {
        return false;
    }
    distance = std::max(span.near, 0.0f);
    return true;
}

// The part of [0, limit] along the ray inside the region, if any.
bool clipToRegion(const glm::vec3& origin, const glm::vec3& direction, const Box& region, float limit, float& start,
                  float& end) {
    SlabSpan span;
    const auto within = [&](int a) { return origin[a] >= region.min[a] && origin[a] <= region.max[a]; };
    if (!slabSpan(origin, direction, region, within, span)) {
        return false;
    }
    start = std::max(0.0f, span.near);
    end = std::min(limit, span.far);
    return start <= end;
}

bool isFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

glm::vec3 faceNormal(int axis, const glm::vec3& direction) {
    glm::vec3 normal(0.0f);
    normal[axis] = direction[axis] > 0 ? -1.0f : 1.0f;
    return normal;
}

} // namespace

ColliderIndex::ColliderIndex(OwnerChanged ownerChanged) : ownerChanged_(std::move(ownerChanged)) {
    entries_.emplace_back();
}

ColliderIndex::~ColliderIndex() {
    watches_.endAll(*this);
    for (Entry& entry : entries_) {
        if (entry.collider) {
            entry.collider->entry_ = 0;
        }
    }
}

std::uint32_t ColliderIndex::add(Collider& collider) {
    const std::uint32_t id = takeFreeSlot(entries_, free_);
    Entry& entry = entries_[id];
    entry = Entry{};
    entry.collider = &collider;
    entry.serial = collider.physicsSerial();
    entry.character = dynamic_cast<const CharacterController*>(&collider) != nullptr;
    collider.entry_ = id;

    entry.watch = watches_.join(*this, collider.transform(), id);
    if (entry.watch == 0) {
        polled_.push_back(id); // others watch this transform: compare versions instead
    }
    markChanged(id, true);
    return id;
}

void ColliderIndex::remove(std::uint32_t id) {
    Entry& entry = entries_[id];
    if (!entry.collider) {
        return;
    }
    if (entry.body) {
        RigidBody* from = entry.body;
        entry.body = nullptr;
        ownerChanged_(id, from, nullptr);
    }
    grid_.remove(id, entry.span);
    if (entry.watch != 0) {
        watches_.leave(*this, entry.watch, id);
    } else {
        std::erase(polled_, id);
    }
    entry.collider->entry_ = 0;
    entry = Entry{};
    free_.push_back(id);
}

void ColliderIndex::markChanged(std::uint32_t id, bool ownerToo) {
    Entry& entry = entries_[id];
    entry.ownerDirty = entry.ownerDirty || ownerToo;
    if (ownerToo) {
        entry.placed = false; // recompute whatever else may have changed with it
    }
    if (!entry.pending) {
        entry.pending = true;
        pendingIds_.push_back(id);
    }
}

void ColliderIndex::transformMoved(std::uint32_t tag) {
    if (TransformWatches::Watch* watch = watches_.find(tag); watch && !watch->pending) {
        watch->pending = true;
        pendingWatches_.push_back(tag);
    }
}

void ColliderIndex::refresh() {
    for (std::uint32_t tag : pendingWatches_) {
        TransformWatches::Watch& watch = watches_[tag];
        watch.pending = false;
        for (std::uint32_t id : watch.ids) {
            markChanged(id, false);
        }
    }
    pendingWatches_.clear();
    for (std::uint32_t id : polled_) {
        if (entries_[id].transformVersion != entries_[id].collider->transform().version()) {
            markChanged(id, false);
        }
    }
    // Updating never adds entries, so the list is stable while it is walked.
    for (std::size_t i = 0; i < pendingIds_.size(); ++i) {
        update(pendingIds_[i]);
    }
    pendingIds_.clear();
}

void ColliderIndex::update(std::uint32_t id) {
    Entry& entry = entries_[id];
    entry.pending = false;
    if (!entry.collider) {
        return;
    }
    const Collider& collider = *entry.collider;
    // A move can be a change of parent, so whenever the placement changed the body is looked up again.
    const bool placement = !entry.placed || collider.transform().version() != entry.transformVersion ||
                           collider.shapeVersion() != entry.shapeVersion;
    if (placement || entry.ownerDirty) {
        entry.ownerDirty = false;
        RigidBody* owner = ownerOf(collider);
        if (owner != entry.body) {
            RigidBody* from = entry.body;
            entry.body = owner;
            ownerChanged_(id, from, owner);
        }
    }
    if (placement) {
        takeBox(entry);
    }
}

void ColliderIndex::moved(std::uint32_t id) {
    takeBox(entries_[id]);
}

void ColliderIndex::takeBox(Entry& entry) {
    const Collider& collider = *entry.collider;
    const std::uint32_t id = static_cast<std::uint32_t>(&entry - entries_.data());
    entry.box = Box::of(collider.bounds());
    entry.transformVersion = collider.transform().version();
    entry.shapeVersion = collider.shapeVersion();
    entry.trigger = collider.isTrigger();
    entry.placed = true;
    if (entry.box.finite()) {
        entry.valid = true;
        entry.reportedBad = false;
        grid_.place(id, entry.box, entry.span);
        return;
    }
    // A transform set to something not finite: the collider drops out until it is finite again, so
    // the bad numbers reach no other box.
    entry.valid = false;
    grid_.remove(id, entry.span);
    if (!entry.reportedBad) {
        entry.reportedBad = true;
        Log::error("{}: the physics ignores this collider while its world box is not finite",
                   collider.sceneObject().name());
    }
}

RigidBody* ColliderIndex::ownerOf(const Collider& collider) const {
    RigidBody* body = collider.attachedRigidBody();
    return body && body->inWorld_ ? body : nullptr;
}

std::vector<std::uint32_t> ColliderIndex::liveIds() const {
    std::vector<std::uint32_t> ids;
    for (std::uint32_t id = 1; id < entries_.size(); ++id) {
        if (entries_[id].collider) {
            ids.push_back(id);
        }
    }
    return ids;
}

bool ColliderIndex::usable(const Entry& entry) const {
    return entry.valid && entry.collider && !entry.collider->isDestroyed();
}

bool ColliderIndex::passes(const Entry& entry, std::uint32_t layerMask, bool ignoreTriggers) const {
    if (ignoreTriggers && entry.trigger) {
        return false;
    }
    return (Layers::maskOf(entry.collider->sceneObject().layer()) & layerMask) != 0;
}

std::uint32_t ColliderIndex::nextStamp() {
    if (++stamp_ == 0) {
        for (Entry& entry : entries_) {
            entry.stamp = 0;
        }
        stamp_ = 1;
    }
    return stamp_;
}

void ColliderIndex::gather(const Box& region, std::vector<std::uint32_t>& out) {
    const std::uint32_t stamp = nextStamp();
    const auto take = [&](std::uint32_t id) {
        Entry& entry = entries_[id];
        if (entry.stamp == stamp) {
            return;
        }
        entry.stamp = stamp;
        if (usable(entry) && Box::touches(entry.box, region)) {
            out.push_back(id);
        }
    };
    if (grid_.cellsIn(region) > static_cast<double>(entries_.size())) {
        // A region wider than there are colliders (a body flung across the map): looking at every
        // collider is cheaper than looking at every cell.
        for (std::uint32_t id = 1; id < entries_.size(); ++id) {
            take(id);
        }
        return;
    }
    for (std::uint32_t id : grid_.large()) {
        take(id);
    }
    grid_.forEachIn(region, take);
}

void ColliderIndex::consider(RaycastHit& best, std::uint64_t& bestSerial, const Entry& entry, float distance,
                             const glm::vec3& point, const glm::vec3& normal) const {
    // Equal distances go to the older collider, so the answer never depends on cell order.
    if (best.collider && (distance > best.distance || (distance == best.distance && entry.serial > bestSerial))) {
        return;
    }
    best.point = point;
    best.normal = normal;
    best.distance = distance;
    best.collider = entry.collider;
    best.rigidBody = entry.body;
    bestSerial = entry.serial;
}

namespace {

// Queries refuse what is not finite, a direction without length and a negative distance.
bool castable(const glm::vec3& from, const glm::vec3& direction, float length, float maxDistance) {
    return isFinite(from) && isFinite(direction) && length > 1e-12f && maxDistance >= 0;
}

// What a query sweeps through the grid, each with its own test against one entry's box, the point
// where a hit touches that box, and its own walk over the cells, nearest first, that ends once
// reached(distance) says that whatever is left lies beyond the best hit.
struct RayShape {
    glm::vec3 origin;
    glm::vec3 unit;

    glm::vec3 halfExtents() const { return glm::vec3(0.0f); }
    bool meets(const Box& box, float& distance, int& axis) const {
        return rayMeetsBox(origin, unit, box, distance, axis);
    }
    glm::vec3 pointOn(const Box&, float distance, int) const { return origin + unit * distance; }
    double cellsToWalk(const BroadphaseGrid& grid, float start, float end) const {
        return (static_cast<double>(end) - start) / grid.cellSize() * 3.0 + 3.0;
    }
    // The cells the ray passes through.
    template <class Test, class Reached>
    void walk(const BroadphaseGrid& grid, float start, float end, Test& test, Reached& reached) const {
        grid.traverse(origin, unit, start, end, [&](const std::vector<std::uint32_t>& ids, float exit) {
            for (std::uint32_t id : ids) {
                test(id);
            }
            return !reached(exit);
        });
    }
};

struct SweptBoxShape {
    glm::vec3 origin; // the box's centre
    glm::vec3 half;
    glm::vec3 unit;

    glm::vec3 halfExtents() const { return half; }
    bool meets(const Box& box, float& distance, int& axis) const {
        return boxMeetsBox(origin, half, unit, box, distance, axis);
    }
    // The point sits on the face that was hit, in the middle of the part the boxes share.
    glm::vec3 pointOn(const Box& box, float distance, int axis) const {
        const glm::vec3 at = origin + unit * distance;
        glm::vec3 point;
        for (int a = 0; a < 3; ++a) {
            point[a] = (std::max(at[a] - half[a], box.min[a]) + std::min(at[a] + half[a], box.max[a])) * 0.5f;
        }
        point[axis] = unit[axis] > 0 ? box.min[axis] : box.max[axis];
        return point;
    }
    double cellsToWalk(const BroadphaseGrid& grid, float start, float end) const {
        const float stride = grid.cellSize();
        const glm::vec3 boxCells = half * (2.0f / stride) + 2.0f;
        return ((static_cast<double>(end) - start) / stride + 1.0) * boxCells.x * boxCells.y * boxCells.z;
    }
    // Steps of one cell, each covering the box swept over that step.
    template <class Test, class Reached>
    void walk(const BroadphaseGrid& grid, float start, float end, Test& test, Reached& reached) const {
        const float stride = grid.cellSize();
        for (float from = start;;) {
            const float to = std::min(from + stride, end);
            const Box swept = Box{origin + unit * from - half, origin + unit * from + half}
                                  .merged(Box{origin + unit * to - half, origin + unit * to + half})
                                  .expanded(Tolerance);
            grid.forEachIn(swept, test);
            if (reached(to) || to >= end || to <= from) {
                break;
            }
            from = to;
        }
    }
};

} // namespace

template <class Shape>
RaycastHit ColliderIndex::firstHit(const Shape& shape, float maxDistance, std::uint32_t layerMask,
                                   bool ignoreTriggers) {
    refresh();
    RaycastHit best;
    std::uint64_t bestSerial = 0;
    const std::uint32_t stamp = nextStamp();
    const auto test = [&](std::uint32_t id) {
        Entry& entry = entries_[id];
        if (entry.stamp == stamp) {
            return;
        }
        entry.stamp = stamp;
        float distance;
        int axis;
        if (!usable(entry) || !shape.meets(entry.box, distance, axis) || distance > maxDistance ||
            !passes(entry, layerMask, ignoreTriggers)) {
            return;
        }
        consider(best, bestSerial, entry, distance, shape.pointOn(entry.box, distance, axis),
                 faceNormal(axis, shape.unit));
    };
    for (std::uint32_t id : grid_.large()) {
        test(id);
    }
    Box region;
    float start;
    float end;
    if (!grid_.occupied(region) ||
        !clipToRegion(shape.origin, shape.unit, region.expanded(shape.halfExtents() + Tolerance), maxDistance, start,
                      end)) {
        return best;
    }
    if (shape.cellsToWalk(grid_, start, end) > static_cast<double>(entries_.size())) {
        // A walk across more cells than there are colliders: test every collider instead.
        for (std::uint32_t id = 1; id < entries_.size(); ++id) {
            test(id);
        }
        return best;
    }
    const auto reached = [&](float distance) { return best.collider && best.distance < distance; };
    shape.walk(grid_, start, end, test, reached);
    return best;
}

RaycastHit ColliderIndex::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  std::uint32_t layerMask, bool ignoreTriggers) {
    const float length = glm::length(direction);
    if (!castable(origin, direction, length, maxDistance)) {
        return {};
    }
    return firstHit(RayShape{origin, direction / length}, maxDistance, layerMask, ignoreTriggers);
}

RaycastHit ColliderIndex::boxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                                  float maxDistance, std::uint32_t layerMask, bool ignoreTriggers) {
    const float length = glm::length(direction);
    if (!castable(center, direction, length, maxDistance) || !isFinite(halfExtents) || halfExtents.x < 0 ||
        halfExtents.y < 0 || halfExtents.z < 0) {
        return {};
    }
    return firstHit(SweptBoxShape{center, halfExtents, direction / length}, maxDistance, layerMask, ignoreTriggers);
}

} // namespace Platform
