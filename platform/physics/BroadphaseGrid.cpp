/*
 * Sorts boxes into a uniform grid so that nearby ids can be found by cell. place turns a box into
 * a span of cells and files the id under each of them, or on the separate large list when the span
 * is too big. Cells are found through slots_, a linear-probing hash table whose entries index id
 * lists in cells_; emptied lists are reused through spareCells_. bounds_ covers the cells added so
 * far and is used to limit queries. The table size must stay a power of two with at least half of
 * the slots empty, as the probing loops rely on both.
 */
#include "platform/physics/BroadphaseGrid.h"

#include "platform/Errors.h"

#include <algorithm>
#include <cmath>

namespace Platform {

BroadphaseGrid::BroadphaseGrid(float cellSize) : cellSize_(cellSize), inverseCellSize_(1.0f / cellSize) {
    // Written as a negated comparison so that a value that is not a number is refused too.
    if (!(cellSize > 0) || !std::isfinite(cellSize)) {
        throw ArgumentException("grid cell size must be positive and finite");
    }
    // A power of two, because slots are chosen by masking with size - 1; grow keeps it so by
    // doubling.
    slots_.resize(1024);
}

// Rounds down rather than toward zero, so with cells of size 1 the point -0.5 falls in cell -1 and
// not in cell 0 with 0.5. The clamp comes before the conversion, because converting a float
// outside the range of int is undefined.
glm::ivec3 BroadphaseGrid::cellOf(const glm::vec3& point) const {
    glm::ivec3 cell;
    for (int axis = 0; axis < 3; ++axis) {
        // Clamped so that far-away boxes share the outermost cells instead of overflowing.
        const float scaled = std::floor(point[axis] * inverseCellSize_);
        const float limit = static_cast<float>(CoordinateLimit);
        cell[axis] = static_cast<int>(std::clamp(scaled, -limit, limit));
    }
    return cell;
}

std::uint64_t BroadphaseGrid::keyOf(const glm::ivec3& cell) {
    // The offset turns -CoordinateLimit up to CoordinateLimit into 1 up to 2 * CoordinateLimit +
    // 1. That top value has to fit in 21 bits, or the parts would run into each other and cells
    // would share keys.
    const auto part = [](int value) { return static_cast<std::uint64_t>(value + CoordinateLimit + 1); };
    return (part(cell.x) << 42) | (part(cell.y) << 21) | part(cell.z);
}

namespace {
// The table uses only the low bits of the hash, while x sits in the high bits of the key. Without
// this mixing, cells that differ only in x would all start at the same slot.
std::size_t hashOf(std::uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    key *= 0xc4ceb9fe1a85ec53ULL;
    key ^= key >> 33;
    return static_cast<std::size_t>(key);
}
} // namespace

// Returns the key's slot, or the empty slot that ends its probe run. The loop ends because
// findOrAdd keeps half of the table empty.
std::size_t BroadphaseGrid::slotOf(std::uint64_t key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hashOf(key) & mask;; at = (at + 1) & mask) {
        if (slots_[at].key == key || slots_[at].key == EmptyKey) {
            return at;
        }
    }
}

// Gives null for a cell that is not in the table and, unlike findOrAdd, does not add it.
const std::vector<std::uint32_t>* BroadphaseGrid::find(const glm::ivec3& cell) const {
    const Slot& slot = slots_[slotOf(keyOf(cell))];
    return slot.key == EmptyKey ? nullptr : &cells_[slot.cell];
}

// The cell's id list must already be empty, since findOrAdd hands spare lists out again without
// clearing them. bounds_ does not shrink here.
void BroadphaseGrid::release(const glm::ivec3& cell) {
    // A cell left empty goes, so a body falling out of the level does not leave a trail of cells.
    // Removal from the linear-probing table shifts later entries of the run back into the hole.
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = slotOf(keyOf(cell));
    if (slots_[hole].key == EmptyKey) {
        return;
    }
    spareCells_.push_back(slots_[hole].cell);
    for (std::size_t at = (hole + 1) & mask; slots_[at].key != EmptyKey; at = (at + 1) & mask) {
        const std::size_t home = hashOf(slots_[at].key) & mask;
        // An entry stays if its home lies after the hole and up to its own slot, counted around
        // the end of the table. With 8 slots, a hole at 6 and an entry at 1, home 7 stays but home
        // 5 moves into the hole; otherwise a lookup from 5 would stop at the hole and miss it.
        const bool stays = hole <= at ? (hole < home && home <= at) : (hole < home || home <= at);
        if (!stays) {
            slots_[hole] = slots_[at];
            hole = at;
        }
    }
    slots_[hole] = Slot{};
    --used_;
}

std::vector<std::uint32_t>& BroadphaseGrid::findOrAdd(const glm::ivec3& cell) {
    // Grows before the mask and probe are computed, since growing moves the slots. With 1024
    // slots, 512 cells fit and the next call doubles the table.
    if ((used_ + 1) * 2 > slots_.size()) {
        grow();
    }
    const std::uint64_t key = keyOf(cell);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hashOf(key) & mask;; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.key == key) {
            return cells_[slot.cell];
        }
        if (slot.key == EmptyKey) {
            slot.key = key;
            if (spareCells_.empty()) {
                slot.cell = static_cast<std::uint32_t>(cells_.size());
                cells_.emplace_back();
            } else {
                slot.cell = spareCells_.back();
                spareCells_.pop_back();
            }
            ++used_;
            if (empty_) {
                bounds_.lo = cell;
                bounds_.hi = cell;
                empty_ = false;
            } else {
                bounds_.lo = glm::min(bounds_.lo, cell);
                bounds_.hi = glm::max(bounds_.hi, cell);
            }
            return cells_[slot.cell];
        }
    }
}

// Only the slots are placed again; their indices into cells_ stay valid. Keys are distinct, so
// looking for an empty slot is enough.
void BroadphaseGrid::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.key == EmptyKey) {
            continue;
        }
        std::size_t at = hashOf(slot.key) & mask;
        while (slots_[at].key != EmptyKey) {
            at = (at + 1) & mask;
        }
        slots_[at] = slot;
    }
}

bool BroadphaseGrid::occupied(Box& region) const {
    if (empty_) {
        return false;
    }
    region.min = glm::vec3(bounds_.lo) * cellSize_;
    // The highest cell reaches to its far edge, hence the added one: cells 0 to 2 of size 2 cover
    // 0 to 6. Boxes on the large list do not widen this region.
    region.max = glm::vec3(bounds_.hi + 1) * cellSize_;
    return true;
}

bool BroadphaseGrid::clampToOccupied(glm::ivec3& lo, glm::ivec3& hi) const {
    if (empty_) {
        return false;
    }
    lo = glm::max(lo, bounds_.lo);
    hi = glm::min(hi, bounds_.hi);
    // When the ranges lie apart, lo ends up above hi on some axis and the result is false.
    return lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z;
}

double BroadphaseGrid::cellsIn(const Box& box) const {
    glm::ivec3 lo = cellOf(box.min);
    glm::ivec3 hi = cellOf(box.max);
    if (!clampToOccupied(lo, hi)) {
        return 0;
    }
    // Both end cells count, hence the added one. Doubles hold products that would overflow an int;
    // the count includes cells with nothing in them.
    const glm::dvec3 extent = glm::dvec3(hi - lo) + 1.0;
    return extent.x * extent.y * extent.z;
}

// span is the caller's record of where the id was last filed and must be handed back unchanged,
// because eraseFrom looks only there.
void BroadphaseGrid::place(std::uint32_t id, const Box& box, GridSpan& span) {
    GridSpan wanted;
    wanted.lo = cellOf(box.min);
    // Half-open on the far side: a block whose face lies on a cell boundary stays in one cell.
    // Queries widen their boxes by the touching tolerance, so they still find it from the next cell.
    wanted.hi = cellOf(box.max);
    for (int axis = 0; axis < 3; ++axis) {
        // With cells of size 1, a box from 0 to 1 gets hi 1, which drops to 0. A flat box lying on
        // a boundary has hi equal to lo and keeps its cell.
        if (wanted.hi[axis] > wanted.lo[axis] && static_cast<float>(wanted.hi[axis]) * cellSize_ == box.max[axis]) {
            --wanted.hi[axis];
        }
    }
    // Counted in 64 bits: 2000 cells along each axis already make 8,000,000,000.
    const glm::i64vec3 extent = glm::i64vec3(wanted.hi) - glm::i64vec3(wanted.lo) + std::int64_t(1);
    wanted.kind = extent.x * extent.y * extent.z > LargeCellCount ? GridSpan::Kind::Large : GridSpan::Kind::Cells;
    // A box that moved without changing cells ends here, leaving the table untouched.
    if (wanted.kind == span.kind &&
        (wanted.kind == GridSpan::Kind::Large || (wanted.lo == span.lo && wanted.hi == span.hi))) {
        return;
    }
    eraseFrom(id, span);
    insertInto(id, wanted);
    span = wanted;
}

void BroadphaseGrid::remove(std::uint32_t id, GridSpan& span) {
    eraseFrom(id, span);
    span = GridSpan{};
}

namespace {
// Every cell of a span of cells, x outermost, so ids go into cells in one fixed order.
template <class F>
void forEachCell(const GridSpan& span, F&& visit) {
    for (int x = span.lo.x; x <= span.hi.x; ++x) {
        for (int y = span.lo.y; y <= span.hi.y; ++y) {
            for (int z = span.lo.z; z <= span.hi.z; ++z) {
                visit(glm::ivec3(x, y, z));
            }
        }
    }
}
} // namespace

// Does not look for an id already present, so the old span has to be erased first, as place does.
void BroadphaseGrid::insertInto(std::uint32_t id, const GridSpan& span) {
    if (span.kind == GridSpan::Kind::Large) {
        large_.push_back(id);
        return;
    }
    if (span.kind != GridSpan::Kind::Cells) {
        return;
    }
    forEachCell(span, [&](const glm::ivec3& cell) { findOrAdd(cell).push_back(id); });
}

void BroadphaseGrid::eraseFrom(std::uint32_t id, const GridSpan& span) {
    const auto drop = [&](const glm::ivec3& cell) {
        std::vector<std::uint32_t>& ids = findOrAdd(cell);
        // The last id fills the gap, which avoids shifting the list but changes the order within
        // the cell.
        auto it = std::find(ids.begin(), ids.end(), id);
        if (it != ids.end()) {
            *it = ids.back();
            ids.pop_back();
        }
        if (ids.empty()) {
            release(cell);
        }
    };
    if (span.kind == GridSpan::Kind::Large) {
        // Kept in insertion order: the list is short and its order is part of no result, but a
        // stable list is easier to reason about.
        large_.erase(std::remove(large_.begin(), large_.end(), id), large_.end());
        return;
    }
    if (span.kind != GridSpan::Kind::Cells) {
        return;
    }
    forEachCell(span, drop);
}

} // namespace Platform
