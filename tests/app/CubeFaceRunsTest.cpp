/*
 * Checks how a batch of cube instances is split into runs, each drawing one range of faces for a
 * stretch of instances. The table test pins exact runs for typical level shapes; the mixed test
 * feeds many masks and checks only what must hold for any split. Both pass their result through
 * expectEveryShownFaceDrawnOnce, which compares the runs with the hidden-face masks. A run may
 * draw hidden faces, as its range is contiguous, but may not miss a shown one.
 */
#include "app/render/CubeFaceRuns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tessaro::App::CubeFaceRun;
using Tessaro::App::CubeFaceRuns;
using Tessaro::App::MeshBatch;
using Tessaro::App::MeshInstance;

namespace {

// Hidden-face bits (face f: bit f, in the order -X, +X, -Y, +Y, -Z, +Z).
constexpr int floorBlock = 0b110011; // shows its top and bottom
constexpr int wholeCube = 0;
constexpr int buried = 0b111111;
// Bit 0 is clear, so it shows -X besides bottom and top: faces 0, 2 and 3. A run holding it has to
// span 0 to 3 and so draws the hidden face 1 as well.
constexpr int edgeBlock = 0b110010; // a floor block at the -X edge

std::vector<MeshInstance> cubes(const std::vector<int>& hidden) {
    std::vector<MeshInstance> out(hidden.size());
    for (std::size_t i = 0; i < hidden.size(); ++i) {
        out[i].hiddenFaces = static_cast<float>(hidden[i]);
    }
    return out;
}

std::vector<int> repeated(int hidden, int count) {
    return std::vector<int>(static_cast<std::size_t>(count), hidden);
}

std::vector<int> joined(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Every face an instance shows is drawn by exactly one run, and the runs keep the instances' order.
void expectEveryShownFaceDrawnOnce(const std::vector<MeshInstance>& instances, const MeshBatch& batch,
                                   const std::vector<CubeFaceRun>& runs, const std::string& what) {
    int next = batch.first;
    std::size_t run = 0;
    for (int i = batch.first; i < batch.first + batch.count; ++i) {
        // Inverting sets the bits above the six faces too, so the mask drops them: floorBlock is
        // 51, which leaves 12, the bits of faces 2 and 3.
        const int shown = ~static_cast<int>(instances[static_cast<std::size_t>(i)].hiddenFaces) & 63;
        // Passes over runs that end at or before this instance. The index only moves forward,
        // which works because runs are expected in instance order.
        while (run < runs.size() && runs[run].first + runs[run].count <= i) {
            ++run;
        }
        const bool inRun = run < runs.size() && runs[run].first <= i;
        if (shown == 0) {
            // A buried instance may lie inside a run or between two; either is right, as it has no
            // face to lose.
            continue;
        }
        ASSERT_TRUE(inRun) << what << ": instance " << i << " is not drawn";
        ASSERT_GE(i, next) << what;
        next = i + 1;
        for (int face = 0; face < 6; ++face) {
            if (shown & (1 << face)) {
                EXPECT_GE(face, runs[run].firstFace) << what << ": instance " << i;
                EXPECT_LE(face, runs[run].lastFace) << what << ": instance " << i;
            }
        }
    }
    // The loop above matches an instance to one run only, so a second run covering the same
    // instance, and drawing it twice, is caught here.
    for (std::size_t r = 1; r < runs.size(); ++r) {
        EXPECT_GE(runs[r].first, runs[r - 1].first + runs[r - 1].count) << what << ": runs overlap";
    }
}

TEST(CubeFaceRunsTest, RunsSkipTheFacesNoInstanceShowsAndCutOnlyWhereThatPays) {
    struct Case {
        const char* what;
        std::vector<int> hidden;
        std::vector<CubeFaceRun> runs; // with the batch starting at instance 3
    };
    // A cut has to save enough faces to be worth another run. Around the single edge block, two
    // cuts would draw 20 x 2 + 4 + 5 x 2 = 54 faces instead of 26 x 4 = 104, and one run is still
    // expected. Between 30 whole cubes and 300 floor blocks, one cut brings 1980 faces down to
    // 780, and two runs are expected.
    const Case cases[] = {
        {"a floor", repeated(floorBlock, 500), {{3, 500, 2, 3}}},
        {"whole cubes", repeated(wholeCube, 40), {{3, 40, 0, 5}}},
        {"a few edge blocks among floor blocks",
         joined({repeated(floorBlock, 20), {edgeBlock}, repeated(floorBlock, 5)}),
         {{3, 26, 0, 3}}},
        {"a wall before a large floor",
         joined({repeated(wholeCube, 30), repeated(floorBlock, 300)}),
         {{3, 30, 0, 5}, {33, 300, 2, 3}}},
        {"a large floor before a wall",
         joined({repeated(floorBlock, 300), repeated(wholeCube, 30)}),
         {{3, 300, 2, 3}, {303, 30, 0, 5}}},
        {"buried blocks at the ends",
         joined({repeated(buried, 10), repeated(floorBlock, 50), repeated(buried, 200)}),
         {{13, 50, 2, 3}}},
        {"nothing shown", repeated(buried, 20), {}},
    };
    for (const Case& c : cases) {
        // Three whole cubes stand before the batch, so a split that counted from 0, or looked at
        // instances outside the batch, would give wrong runs.
        const std::vector<MeshInstance> instances = cubes(joined({repeated(wholeCube, 3), c.hidden}));
        const MeshBatch batch{Platform::PrimitiveMesh::Cube, 3, static_cast<int>(c.hidden.size())};
        std::vector<CubeFaceRun> runs{{0, 1, 0, 0}}; // what was there goes
        CubeFaceRuns::split(instances, batch, runs);
        expectEveryShownFaceDrawnOnce(instances, batch, runs, c.what);
        ASSERT_EQ(runs.size(), c.runs.size()) << c.what;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].first, c.runs[i].first) << c.what << " run " << i;
            EXPECT_EQ(runs[i].count, c.runs[i].count) << c.what << " run " << i;
            EXPECT_EQ(runs[i].firstFace, c.runs[i].firstFace) << c.what << " run " << i;
            EXPECT_EQ(runs[i].lastFace, c.runs[i].lastFace) << c.what << " run " << i;
        }
    }
}

// Any mix of masks: no shown face is lost, whatever the cuts.
TEST(CubeFaceRunsTest, MixedMasksLoseNoShownFace) {
    std::vector<int> hidden;
    // A fixed seed gives the same masks on every run, so a failure can be repeated.
    unsigned seed = 12345;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Long stretches of one mask now and then, as a level's rows have.
        const int mask = static_cast<int>((seed >> 16) % 64);
        // Multiplier and increment are both odd, so the seed's lowest bit flips each round:
        // stretches of 1 to 200 instances take turns with stretches of 1 to 3.
        hidden.insert(hidden.end(), static_cast<std::size_t>(1 + (seed >> 8) % ((seed & 1) ? 200 : 3)), mask);
    }
    const std::vector<MeshInstance> instances = cubes(hidden);
    const MeshBatch batch{Platform::PrimitiveMesh::Cube, 0, static_cast<int>(hidden.size())};
    std::vector<CubeFaceRun> runs;
    CubeFaceRuns::split(instances, batch, runs);
    expectEveryShownFaceDrawnOnce(instances, batch, runs, "mixed");
    long drawn = 0;
    long all = 0;
    for (const CubeFaceRun& run : runs) {
        drawn += static_cast<long>(run.count) * (run.lastFace - run.firstFace + 1);
    }
    for (int mask : hidden) {
        // Buried instances add nothing here, so leaving them out is not enough to get below this
        // sum; some runs must also narrow their face range.
        all += mask == 63 ? 0 : 6;
    }
    EXPECT_LT(drawn, all) << "some faces are skipped";
}

} // namespace
