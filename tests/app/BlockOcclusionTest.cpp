#include "DrawListFixture.h"

#include "app/render/BlockOcclusion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <tuple>
#include <vector>

using namespace Platform;
using Tessaro::App::BlockOcclusion;
using Tessaro::App::MeshInstance;

namespace {

constexpr int topFace = 3; // +Y in the cube's face order

// A 3 x 3 floor of unit blocks with tops at y = 0, blocks stood on it as a level's walls are.
class BlockOcclusionTest : public AppTesting::DrawListFixture {
protected:
    MeshRenderer* middle = nullptr;
    MeshRenderer* westOfMiddle = nullptr;

    void SetUp() override {
        DrawListFixture::SetUp();
        for (int x = -1; x <= 1; ++x) {
            for (int z = -1; z <= 1; ++z) {
                MeshRenderer& block = shape({x, -0.5f, z});
                if (x == 0 && z == 0) {
                    middle = &block;
                }
                if (x == -1 && z == 0) {
                    westOfMiddle = &block;
                }
            }
        }
    }
    // The instance a renderer was drawn with in the camera's opaque pass.
    const MeshInstance& drawn(const MeshRenderer& renderer) {
        const glm::mat4& model = renderer.transform().localToWorldMatrix();
        for (const auto& batch : list.opaque()) {
            for (int i = batch.first; i < batch.first + batch.count; ++i) {
                const MeshInstance& instance = list.instances()[static_cast<std::size_t>(i)];
                if (instance.model == model) {
                    return instance;
                }
            }
        }
        ADD_FAILURE() << "not drawn";
        static const MeshInstance none;
        return none;
    }
    // The shade levels of the middle floor block's top corners at (-x,-z), (-x,+z), (+x,+z), (+x,-z),
    // found by where each corner lies in the world, so the test does not lean on the corner order.
    std::array<int, 4> topCorners(const MeshRenderer& block) {
        list.build(engine, *Camera::main());
        const MeshInstance& instance = drawn(block);
        std::array<int, 4> found{-1, -1, -1, -1};
        const glm::vec3 u(0, 0, 0.5f); // the top face's in-plane axes, as the cube lays them out
        const glm::vec3 v(0.5f, 0, 0);
        const std::array<glm::vec2, 4> signs{glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)};
        for (int corner = 0; corner < 4; ++corner) {
            const glm::vec3 local = glm::vec3(0, 0.5f, 0) + signs[corner].x * u + signs[corner].y * v;
            const glm::vec3 world = glm::vec3(instance.model * glm::vec4(local, 1.0f)) - glm::vec3(instance.model[3]);
            const int slot = world.x < 0 ? (world.z < 0 ? 0 : 1) : (world.z > 0 ? 2 : 3);
            found[static_cast<std::size_t>(slot)] = BlockOcclusion::level(instance.occlusion, topFace, corner);
        }
        return found;
    }
};

TEST_F(BlockOcclusionTest, InnerCornersAreShadedAndOpenOnesNot) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> walls;
        std::array<int, 4> levels; // at (-x,-z), (-x,+z), (+x,+z), (+x,-z)
    };
    const Case cases[] = {
        {"open floor", {}, {0, 0, 0, 0}},
        {"a wall beside it", {{1, 0.5f, 0}}, {0, 0, 1, 1}},
        {"an inner corner", {{1, 0.5f, 0}, {0, 0.5f, 1}}, {0, 1, 3, 1}},
        {"only across the corner", {{1, 0.5f, 1}}, {0, 0, 1, 0}},
        {"walled in on three sides", {{1, 0.5f, 0}, {0, 0.5f, 1}, {1, 0.5f, 1}}, {0, 1, 3, 1}},
        {"a wall of another grid, off this one", {{1.5f, 0.5f, 0}}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MeshRenderer*> walls;
        for (const glm::vec3& at : c.walls) {
            walls.push_back(&shape(at));
        }
        EXPECT_EQ(topCorners(*middle), c.levels);
        for (MeshRenderer* wall : walls) {
            engine.destroy(wall->sceneObject());
        }
        frame();
    }
}

// A wall's foot is shaded where it meets the floor, and its top is not.
TEST_F(BlockOcclusionTest, AWallsFootIsShadedWhereItMeetsTheFloor) {
    MeshRenderer& wall = shape({1, 0.5f, 0});
    list.build(engine, *Camera::main());
    const MeshInstance& instance = drawn(wall);
    // Its -X face (face 0): the in-plane axes are y (u) and z (v); corners 0 and 3 are the low ones.
    for (const int low : {0, 3}) {
        EXPECT_EQ(BlockOcclusion::level(instance.occlusion, 0, low), 2) << "floor below and beside, corner " << low;
    }
    for (const int high : {1, 2}) {
        EXPECT_EQ(BlockOcclusion::level(instance.occlusion, 0, high), 0) << "open above, corner " << high;
    }
}

// A turned block still gets the shade of its own corners where they are in the world.
TEST_F(BlockOcclusionTest, ATurnedBlockIsShadedByWhereItsCornersAre) {
    shape({1, 0.5f, 0});
    shape({0, 0.5f, 1});
    middle->transform().setEulerAngles({0, 90, 0});
    EXPECT_EQ(topCorners(*middle), (std::array<int, 4>{0, 1, 3, 1}));
}

TEST_F(BlockOcclusionTest, OnlyUnitBlocksOfTheGridAreShadedOrShade) {
    MeshRenderer& big = shape({1.5f, 1, 0}, {}, glm::vec3(2));
    MeshRenderer& ball = shape({0, 0.5f, 1}, {}, glm::vec3(1), PrimitiveMesh::Sphere);
    EXPECT_EQ(topCorners(*middle), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(drawn(big).occlusion, glm::vec2(0.0f));
    EXPECT_EQ(drawn(ball).occlusion, glm::vec2(0.0f));
}

// The bake is done when the set of shapes changes, not per frame: what moves costs its own matching.
TEST_F(BlockOcclusionTest, TheShadeIsBakedOnceAndOnlyRedoneWhenABlockChanges) {
    MeshRenderer& wall = shape({1, 0.5f, 0});
    MeshRenderer& ball = shape({-1, 1.5f, 0}, {}, glm::vec3(0.5f), PrimitiveMesh::Sphere);
    EXPECT_EQ(topCorners(*middle), (std::array<int, 4>{0, 0, 1, 1}));
    EXPECT_EQ(list.bakeCount(), 1);
    for (int i = 0; i < 10; ++i) {
        ball.transform().translate({0.1f, 0, 0});
        frame();
        list.build(engine, *Camera::main());
    }
    EXPECT_EQ(list.bakeCount(), 1) << "a moving ball leaves the blocks' bake alone";

    // A block that moves leaves the bake once; from then on it is a mover and shades nothing.
    wall.transform().translate({0, 0, 1});
    EXPECT_EQ(topCorners(*middle), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(list.bakeCount(), 2);
    for (int i = 0; i < 5; ++i) {
        wall.transform().translate({0, 0.01f, 0});
        list.build(engine, *Camera::main());
    }
    EXPECT_EQ(list.bakeCount(), 2);

    // A block that comes is baked in with its neighbours.
    shape({0, 0.5f, -1});
    EXPECT_EQ(topCorners(*middle), (std::array<int, 4>{1, 0, 0, 1}));
    EXPECT_EQ(list.bakeCount(), 3);
}

// A mover still hides the face it shares with a block wherever it stops, frame by frame.
TEST_F(BlockOcclusionTest, AMoverHidesTheFacesItSharesWithBlocks) {
    MeshRenderer& crate = shape({-1, 0.5f, 0});
    list.build(engine, *Camera::main());
    EXPECT_EQ(static_cast<int>(drawn(crate).hiddenFaces), 4) << "its bottom lies on the floor";
    EXPECT_EQ(static_cast<int>(drawn(*westOfMiddle).hiddenFaces) & 8, 8);
    crate.transform().translate({0, 1, 0});
    list.build(engine, *Camera::main());
    EXPECT_EQ(static_cast<int>(drawn(crate).hiddenFaces), 0) << "lifted off the floor";
    EXPECT_EQ(static_cast<int>(drawn(*westOfMiddle).hiddenFaces) & 8, 0);
    crate.transform().translate({0, -1, 0});
    list.build(engine, *Camera::main());
    EXPECT_EQ(static_cast<int>(drawn(crate).hiddenFaces), 4) << "set down again, as a mover";
    EXPECT_EQ(static_cast<int>(drawn(*westOfMiddle).hiddenFaces) & 8, 8) << "and the floor's top below it";
    EXPECT_EQ(list.bakeCount(), 2);
}

// What the camera's opaque pass draws, each shape by its place: what a fresh list builds from
// scratch is what a patched one must draw.
std::vector<std::tuple<float, float, float, int, float, float>> drawnShapes(const Tessaro::App::DrawList& list) {
    std::vector<std::tuple<float, float, float, int, float, float>> out;
    for (const auto& batch : list.opaque()) {
        for (int i = batch.first; i < batch.first + batch.count; ++i) {
            const MeshInstance& instance = list.instances()[static_cast<std::size_t>(i)];
            out.emplace_back(instance.model[3].x, instance.model[3].y, instance.model[3].z,
                             static_cast<int>(instance.hiddenFaces), instance.occlusion.x, instance.occlusion.y);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Blocks that go, come, move or turn see-through patch the bake: the faces they hid come back, their
// neighbours' corner shade is worked out again, and the result is what a fresh bake gives.
TEST_F(BlockOcclusionTest, ABlockThatChangesPatchesTheBakeToWhatAFreshBakeGives) {
    MeshRenderer& wall = shape({1, 0.5f, 0});
    MeshRenderer& pillar = shape({-1, 0.5f, 1});
    shape({0, 0.5f, 1});
    list.build(engine, *Camera::main());
    const int hiddenUnderWall = static_cast<int>(drawn(wall).hiddenFaces);
    EXPECT_NE(hiddenUnderWall & 4, 0) << "the wall's bottom lies on the floor";

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    MeshRenderer* added = nullptr;
    const std::vector<Step> steps{
        {"a block destroyed", [&] { engine.destroy(wall.sceneObject()); }},
        {"a block switched off", [&] { pillar.setEnabled(false); }},
        {"the block switched on again", [&] { pillar.setEnabled(true); }},
        {"a block turned see-through",
         [&] {
             pillar.setColor({1, 1, 1, 0.5f});
         }},
        {"and opaque again",
         [&] {
             pillar.setColor({1, 1, 1, 1});
         }},
        {"a floor block moved away",
         [&] {
             middle->transform().translate({0, -5, 0});
         }},
        {"a block added in its place",
         [&] {
             added = &shape({0, -0.5f, 0});
         }},
        {"an object deactivated", [&] { westOfMiddle->sceneObject().setActive(false); }},
    };
    for (const Step& step : steps) {
        step.change();
        frame();
        list.build(engine, *Camera::main());
        Tessaro::App::DrawList fresh;
        fresh.build(engine, *Camera::main());
        EXPECT_EQ(drawnShapes(list), drawnShapes(fresh)) << step.what;
    }
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(topCorners(*added), (std::array<int, 4>{0, 2, 1, 0})) << "shaded by the blocks left beside it";
}

} // namespace
