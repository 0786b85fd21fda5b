#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <unordered_map>

namespace Tessaro::App {

// The soft shade in the inner corners of a level's blocks, worked out once from which cells of the
// block grid are filled, never per frame. Each corner of each face of a unit block gets a level from
// 0 (open) to 3 from the three cells in front of the face that touch the corner: the two beside it
// and the one across. Both beside it filled is the darkest, whatever the third, or an inner corner
// would show a light spot.
//
// The levels travel with the block as two floats of two bits a corner: faces 0-2 (PrimitiveGeometry's
// order) in the first, 3-5 in the second, corner c of face f at bits 2 * (4 * (f % 3) + c). Twelve
// corners make 24 bits, a whole number a float holds exactly, as the GLES 3.0 vertex inputs need.
class BlockOcclusion {
public:
    static constexpr int maxLevel = 3;

    void clear() { cells_.clear(); }
    // A unit, axis-aligned block centred there; two in one cell count twice, so one can go.
    void addBlock(const glm::vec3& centre);
    void removeBlock(const glm::vec3& centre);
    bool filled(const glm::vec3& point) const;
    // The cells whose blocks' shade a block in this cell can change: its neighbours on every side,
    // edge and corner, and itself.
    template <class Visit>
    static void forEachNeighbourhood(const glm::vec3& centre, Visit visit) {
        for (int x = -1; x <= 1; ++x) {
            for (int y = -1; y <= 1; ++y) {
                for (int z = -1; z <= 1; ++z) {
                    visit(centre + glm::vec3(x, y, z));
                }
            }
        }
    }

    // The packed levels of a unit block in the grid; its model matrix maps the unit cube onto its
    // cell, so a turned or mirrored block gets the levels of its own faces' corners.
    glm::vec2 packedLevels(const glm::mat4& model) const;
    // One corner's level out of the packed form (corners in PrimitiveGeometry's order).
    static int level(const glm::vec2& packed, int face, int corner);

private:
    // A point on the grid of GridKey.h: blocks of one grid have centres a whole unit apart.
    struct Cell {
        std::array<std::int64_t, 3> at;
        bool operator==(const Cell&) const = default;
    };
    struct CellHash {
        std::size_t operator()(const Cell& cell) const;
    };
    static Cell cellAt(const glm::vec3& point);

    std::unordered_map<Cell, int, CellHash> cells_; // blocks in each filled cell
};

} // namespace Tessaro::App
