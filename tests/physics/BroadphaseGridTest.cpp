/*
 * Checks the grid that narrows down which boxes a region or a ray might meet. Each test places
 * entries by id, keeps the GridSpan that place fills in, and hands that same span back when the
 * entry moves or is removed. The two helpers turn the grid's callback queries into sets of ids,
 * which the tests compare with what ought to be found.
 */
#include "platform/physics/BroadphaseGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace Platform;

namespace {

// Collects into a set, so the order of the callbacks and an id reported more than once make no
// difference to a comparison.
std::set<std::uint32_t> idsIn(const BroadphaseGrid& grid, const Box& region) {
    std::set<std::uint32_t> found;
    grid.forEachIn(region, [&](std::uint32_t id) { found.insert(id); });
    return found;
}

std::set<std::uint32_t> idsAlong(const BroadphaseGrid& grid, const glm::vec3& origin, const glm::vec3& direction,
                                 float length) {
    std::set<std::uint32_t> found;
    grid.traverse(origin, direction, 0.0f, length, [&](const std::vector<std::uint32_t>& ids, float) {
        found.insert(ids.begin(), ids.end());
        // True lets the walk go on, so ids from cells further along the ray are gathered too.
        return true;
    });
    return found;
}

TEST(BroadphaseGridTest, BoxesOnCellBoundariesAreFoundFromBothSides) {
    BroadphaseGrid grid(2.0f);
    GridSpan span;
    grid.place(1, {{1.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 1.0f}}, span); // its +X face on the boundary x = 2
    EXPECT_EQ(span.lo, span.hi) << "one cell, not two";
    // A box touching that face from the next cell, widened by the touching tolerance.
    const Box beside = Box{{2.0f, 0.0f, 0.0f}, {3.0f, 1.0f, 1.0f}}.expanded(Box::Tolerance);
    EXPECT_EQ(idsIn(grid, beside), std::set<std::uint32_t>{1});
    // A ray running down exactly along the face.
    EXPECT_EQ(idsAlong(grid, {2.0f, 5.0f, 0.5f}, {0, -1, 0}, 10.0f), std::set<std::uint32_t>{1});
    // A flat box on a boundary still sits in a cell.
    GridSpan flat;
    grid.place(2, {{4.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 1.0f}}, flat);
    EXPECT_EQ(idsAlong(grid, {0.0f, 0.5f, 0.5f}, {1, 0, 0}, 10.0f), (std::set<std::uint32_t>{1, 2}));
}

TEST(BroadphaseGridTest, AMovingEntryLeavesNoTrailOfCells) {
    BroadphaseGrid grid(2.0f);
    GridSpan floor;
    grid.place(1, {{0.0f, -1.0f, 0.0f}, {8.0f, 0.0f, 8.0f}}, floor);
    const std::size_t before = grid.cellCount();
    GridSpan faller;
    for (int i = 0; i < 500; ++i) {
        const float y = 1.0f - static_cast<float>(i);
        // The same span goes in every time, since it tells the grid which cells the entry held
        // before the move.
        grid.place(2, {{1.0f, y, 1.0f}, {2.0f, y + 1.0f, 2.0f}}, faller);
    }
    EXPECT_LE(grid.cellCount(), before + 1);
    grid.remove(2, faller);
    EXPECT_EQ(grid.cellCount(), before);
    EXPECT_EQ(idsIn(grid, {{0.0f, -1.0f, 0.0f}, {8.0f, 0.0f, 8.0f}}), std::set<std::uint32_t>{1});
    EXPECT_TRUE(idsIn(grid, {{1.0f, -400.0f, 1.0f}, {2.0f, -300.0f, 2.0f}}).empty());

    // Many entries coming and going leave the table consistent.
    std::vector<GridSpan> spans(200);
    for (std::uint32_t id = 0; id < spans.size(); ++id) {
        // Ids 97 apart share a position: 0 and 97 both get x = 0. One of such a pair is even and
        // gets removed, the other is odd and must still be found.
        const float x = static_cast<float>(id * 3 % 97);
        grid.place(10 + id, {{x, 5.0f, x}, {x + 0.5f, 5.5f, x + 0.5f}}, spans[id]);
    }
    for (std::uint32_t id = 0; id < spans.size(); id += 2) {
        grid.remove(10 + id, spans[id]);
    }
    for (std::uint32_t id = 1; id < spans.size(); id += 2) {
        const float x = static_cast<float>(id * 3 % 97);
        EXPECT_EQ(idsIn(grid, {{x, 5.0f, x}, {x + 0.5f, 5.5f, x + 0.5f}}).count(10 + id), 1u) << id;
    }
}

TEST(BroadphaseGridTest, HugeBoxesGoOnTheLargeList) {
    BroadphaseGrid grid(2.0f);
    GridSpan plate;
    // With cells of 2 units this plate would fill over 15,000 of them, so it goes on a list and
    // takes no cell.
    grid.place(7, {{-125.0f, -5.0f, -125.0f}, {125.0f, -5.0f, 125.0f}}, plate);
    EXPECT_EQ(plate.kind, GridSpan::Kind::Large);
    EXPECT_EQ(grid.large(), std::vector<std::uint32_t>{7});
    EXPECT_EQ(grid.cellCount(), 0u);
    // Shrinking the box under the same id and span must take it off the list again.
    grid.place(7, {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}, plate);
    EXPECT_TRUE(grid.large().empty());
    EXPECT_EQ(grid.cellCount(), 1u);
}

} // namespace
