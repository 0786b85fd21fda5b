#pragma once

#include "platform/physics/Box.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Platform {

// Where an entry of the grid sits: a range of cells, the list of large entries, or nowhere.
struct GridSpan {
    enum class Kind : std::uint8_t { None, Cells, Large };
    Kind kind = Kind::None;
    glm::ivec3 lo{0};
    glm::ivec3 hi{0};
};

// A uniform grid over world space holding entry ids by the cells their boxes cover. Cells are
// found through a hash of their coordinates and never enumerated, so nothing that reaches a result
// depends on hash order. Boxes covering more than LargeCellCount cells (the level-wide input plane)
// sit on one short list that every query looks at, instead of in thousands of cells.
class BroadphaseGrid {
public:
    static constexpr int LargeCellCount = 512;

    explicit BroadphaseGrid(float cellSize = 2.0f);

    float cellSize() const { return cellSize_; }
    // Puts the entry where the box says, moving it from where the span says it was.
    void place(std::uint32_t id, const Box& box, GridSpan& span);
    void remove(std::uint32_t id, GridSpan& span);

    const std::vector<std::uint32_t>& large() const { return large_; }
    // How many cells of the occupied region the box covers: what forEachIn would look up.
    double cellsIn(const Box& box) const;
    // The world region of every cell that ever held an entry; false while the grid is empty.
    bool occupied(Box& region) const;
    // Cells holding at least one entry.
    std::size_t cellCount() const { return used_; }

    // Calls visit(id) for the ids in the cells the box covers; an id may come more than once, and the
    // large entries do not come at all (callers look at large() themselves).
    template <class Visit>
    void forEachIn(const Box& box, Visit&& visit) const {
        glm::ivec3 lo = cellOf(box.min);
        glm::ivec3 hi = cellOf(box.max);
        if (!clampToOccupied(lo, hi)) {
            return;
        }
        for (int x = lo.x; x <= hi.x; ++x) {
            for (int y = lo.y; y <= hi.y; ++y) {
                for (int z = lo.z; z <= hi.z; ++z) {
                    if (const std::vector<std::uint32_t>* ids = find({x, y, z})) {
                        for (std::uint32_t id : *ids) {
                            visit(id);
                        }
                    }
                }
            }
        }
    }

    // Walks the cells a ray passes through, nearest first, from distance start to end along the unit
    // direction. visit(ids, exitDistance) gets each cell's ids with the distance at which the ray
    // leaves that cell and returns false to stop. A ray running exactly along a cell boundary also
    // visits the cells on the other side, whose boxes it grazes.
    template <class Visit>
    void traverse(const glm::vec3& origin, const glm::vec3& direction, float start, float end, Visit&& visit) const {
        const glm::vec3 entry = origin + direction * start;
        glm::ivec3 cell = cellOf(entry);
        glm::ivec3 step(0);
        glm::vec3 next(0.0f);
        glm::vec3 delta(0.0f);
        glm::ivec3 alsoBelow(0);
        for (int axis = 0; axis < 3; ++axis) {
            const float d = direction[axis];
            if (d > 0) {
                step[axis] = 1;
                next[axis] = (static_cast<float>(cell[axis] + 1) * cellSize_ - origin[axis]) / d;
                delta[axis] = cellSize_ / d;
            } else if (d < 0) {
                step[axis] = -1;
                next[axis] = (static_cast<float>(cell[axis]) * cellSize_ - origin[axis]) / d;
                delta[axis] = -cellSize_ / d;
            } else {
                next[axis] = Infinity;
                alsoBelow[axis] = static_cast<float>(cell[axis]) * cellSize_ == origin[axis] ? 1 : 0;
            }
        }
        for (int guard = 0; guard < MaxRayCells; ++guard) {
            const float exit = std::min(next.x, std::min(next.y, next.z));
            if (!visitCell(cell, alsoBelow, exit, visit) || exit > end) {
                return;
            }
            const int axis = next.x <= next.y && next.x <= next.z ? 0 : (next.y <= next.z ? 1 : 2);
            cell[axis] += step[axis];
            next[axis] += delta[axis];
            if (cell[axis] < bounds_.lo[axis] - 1 || cell[axis] > bounds_.hi[axis] + 1) {
                return;
            }
        }
    }

private:
    static constexpr float Infinity = 3.0e38f;
    static constexpr int CoordinateLimit = (1 << 20) - 1;
    static constexpr int MaxRayCells = 1 << 16;

    struct Slot {
        std::uint64_t key = EmptyKey;
        std::uint32_t cell = 0;
    };
    static constexpr std::uint64_t EmptyKey = ~std::uint64_t(0);

    glm::ivec3 cellOf(const glm::vec3& point) const;
    static std::uint64_t keyOf(const glm::ivec3& cell);
    std::size_t slotOf(std::uint64_t key) const;
    const std::vector<std::uint32_t>* find(const glm::ivec3& cell) const;
    std::vector<std::uint32_t>& findOrAdd(const glm::ivec3& cell);
    void release(const glm::ivec3& cell);
    void grow();
    bool clampToOccupied(glm::ivec3& lo, glm::ivec3& hi) const;
    void insertInto(std::uint32_t id, const GridSpan& span);
    void eraseFrom(std::uint32_t id, const GridSpan& span);

    template <class Visit>
    bool visitCell(const glm::ivec3& cell, const glm::ivec3& alsoBelow, float exit, Visit& visit) const {
        for (int dx = 0; dx <= alsoBelow.x; ++dx) {
            for (int dy = 0; dy <= alsoBelow.y; ++dy) {
                for (int dz = 0; dz <= alsoBelow.z; ++dz) {
                    static const std::vector<std::uint32_t> none;
                    const std::vector<std::uint32_t>* ids = find(cell - glm::ivec3(dx, dy, dz));
                    if (!visit(ids ? *ids : none, exit)) {
                        return false;
                    }
                }
            }
        }
        return true;
    }

    float cellSize_;
    float inverseCellSize_;
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    std::vector<std::vector<std::uint32_t>> cells_;
    std::vector<std::uint32_t> spareCells_;
    std::vector<std::uint32_t> large_;
    struct {
        glm::ivec3 lo{0};
        glm::ivec3 hi{-1};
    } bounds_;
    bool empty_ = true;
};

} // namespace Platform
