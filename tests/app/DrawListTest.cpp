#include "DrawListFixture.h"

#include <gtest/gtest.h>

using namespace Platform;
using Tessaro::App::DrawList;
using Tessaro::App::MeshInstance;

namespace {

// Cube faces in the renderer's order.
enum Face { MinusX = 1, PlusX = 2, MinusY = 4, PlusY = 8, MinusZ = 16, PlusZ = 32 };

class DrawListTest : public AppTesting::DrawListFixture {
protected:
    // The hidden faces of each shape in the camera's opaque pass, in creation order.
    std::vector<int> hiddenFaces() {
        list.build(engine, *Camera::main());
        std::vector<int> found;
        for (const auto& batch : list.opaque()) {
            for (int i = batch.first; i < batch.first + batch.count; ++i) {
                found.push_back(static_cast<int>(list.instances()[static_cast<std::size_t>(i)].hiddenFaces));
            }
        }
        return found;
    }
};

// Touching blocks hide the faces between them (the renderer skips those): seen from outside they
// are covered, and drawn they flicker through the seams.
TEST_F(DrawListTest, TouchingCubesHideTheFacesBetweenThem) {
    shape({0, 0, 0});
    shape({1, 0, 0});
    shape({0, 1, 0});
    EXPECT_EQ(hiddenFaces(), (std::vector<int>{PlusX | PlusY, MinusX, MinusY}));
}

TEST_F(DrawListTest, FacesStayWhenTheyAreNotWhollyShared) {
    struct Case {
        const char* name;
        glm::vec3 position, angles, scale;
        PrimitiveMesh mesh;
        float alpha;
    };
    const Case cases[] = {
        {"a gap between them", {1.01f, 0, 0}, {}, {1, 1, 1}, PrimitiveMesh::Cube, 1},
        {"offset along the face", {1, 0.5f, 0}, {}, {1, 1, 1}, PrimitiveMesh::Cube, 1},
        {"a bigger neighbour", {1.5f, 0, 0}, {}, {2, 2, 2}, PrimitiveMesh::Cube, 1},
        {"turned off the axes", {1.2f, 0, 0}, {0, 30, 0}, {1, 1, 1}, PrimitiveMesh::Cube, 1},
        {"a sphere", {1, 0, 0}, {}, {1, 1, 1}, PrimitiveMesh::Sphere, 1},
        {"see-through", {1, 0, 0}, {}, {1, 1, 1}, PrimitiveMesh::Cube, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer& first = shape({0, 0, 0});
        MeshRenderer& second = shape(c.position, c.angles, c.scale, c.mesh, c.alpha);
        EXPECT_EQ(hiddenFaces().front(), 0);
        engine.destroy(first.sceneObject());
        engine.destroy(second.sceneObject());
        frame();
    }
}

// Turned or mirrored, a block still hides the right one of its own faces.
TEST_F(DrawListTest, TurnedAndMirroredCubesHideTheirOwnFaceThatTouches) {
    shape({0, 0, 0});
    shape({1, 0, 0}, {0, 90, 0});            // its -Z face now looks along -X
    shape({0, 0, 1}, {0, 0, 0}, {1, 1, -1}); // mirrored in z: its +Z face looks along -Z
    shape({0, -1, 0}, {90, 0, 0});           // its -Z face now looks up
    EXPECT_EQ(hiddenFaces(), (std::vector<int>{PlusX | PlusZ | MinusY, MinusZ, PlusZ, MinusZ}));
}

} // namespace
