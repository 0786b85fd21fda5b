/*
 * Keeps a count of blocks per grid cell and turns the filled cells around a block into packed
 * corner shade. Adding and removing change only the counts in cells_; packedLevels reads them
 * afresh for one block, and level unpacks a single corner from its result. Levels handed out
 * earlier do not follow later changes, so the caller has to ask again for the neighbourhood.
 */
#include "app/render/BlockOcclusion.h"

#include "app/render/GridKey.h"

namespace Tessaro::App {

namespace {

// Face corners as PrimitiveGeometry lays them: -u-v, +u-v, +u+v, -u+v.
constexpr std::array<glm::vec2, 4> cornerSigns{glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)};

} // namespace

std::size_t BlockOcclusion::CellHash::operator()(const Cell& cell) const {
    return hashOnGrid(cell.at);
}

BlockOcclusion::Cell BlockOcclusion::cellAt(const glm::vec3& point) {
    Cell cell{};
    for (int axis = 0; axis < 3; ++axis) {
        cell.at[static_cast<std::size_t>(axis)] = onGrid(point[axis]);
    }
    return cell;
}

void BlockOcclusion::addBlock(const glm::vec3& centre) {
    ++cells_[cellAt(centre)];
}

void BlockOcclusion::removeBlock(const glm::vec3& centre) {
    // filled looks only for the key, so a cell whose count reaches zero has to leave the map. An
    // unknown cell is left alone.
    if (const auto found = cells_.find(cellAt(centre)); found != cells_.end() && --found->second <= 0) {
        cells_.erase(found);
    }
}

bool BlockOcclusion::filled(const glm::vec3& point) const {
    return cells_.contains(cellAt(point));
}

glm::vec2 BlockOcclusion::packedLevels(const glm::mat4& model) const {
    const glm::vec3 centre(model[3]);
    std::array<std::uint32_t, 2> words{};
    for (int face = 0; face < 6; ++face) {
        const int axis = face / 2;
        // Each column of the model is the world step of one local axis (a unit, for a unit block).
        const glm::vec3 normal = glm::vec3(model[axis]) * (face % 2 == 1 ? 1.0f : -1.0f);
        const glm::vec3 u(model[(axis + 1) % 3]);
        const glm::vec3 v(model[(axis + 2) % 3]);
        const glm::vec3 front = centre + normal;
        for (int corner = 0; corner < 4; ++corner) {
            const glm::vec2 sign = cornerSigns[static_cast<std::size_t>(corner)];
            const bool side1 = filled(front + sign.x * u);
            const bool side2 = filled(front + sign.y * v);
            const bool across = filled(front + sign.x * u + sign.y * v);
            // One side and the cell across filled give 2; both sides filled give 3 even when the
            // cell across is empty.
            const int level = side1 && side2 ? maxLevel : int(side1) + int(side2) + int(across);
            // Face 4, corner 2 lands in words[1] at bit 2 * (4 * 1 + 2) = 12.
            const int bit = 2 * (4 * (face % 3) + corner);
            words[static_cast<std::size_t>(face / 3)] |= static_cast<std::uint32_t>(level) << bit;
        }
    }
    return {static_cast<float>(words[0]), static_cast<float>(words[1])};
}

int BlockOcclusion::level(const glm::vec2& packed, int face, int corner) {
    const auto word = static_cast<std::uint32_t>(packed[face / 3]);
    return static_cast<int>((word >> (2 * (4 * (face % 3) + corner))) & 3u);
}

} // namespace Tessaro::App
