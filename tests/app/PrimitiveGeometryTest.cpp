/*
 * Checks the vertex lists of the built-in shapes against what the renderer takes for granted about
 * them. Each vertex is a run of floatsPerVertex floats that begins with the position and then the
 * normal, and the tests walk the lists by that stride. They cover the extent of each shape, the
 * length and direction of normals, and the order of a cube's faces.
 */
#include "app/render/PrimitiveGeometry.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

using Platform::PrimitiveMesh;
using Tessaro::App::PrimitiveGeometry;

namespace {

// The renderer culls by MeshRenderer::bounds, so a shape reaching outside them would vanish at the
// edges of the view; and lighting needs unit normals.
TEST(PrimitiveGeometryTest, EveryShapeFillsItsBoundsWithWholeTrianglesAndUnitNormals) {
    struct Case {
        // Half the size along each axis around the origin; 0 marks the axis in which a plane or a
        // quad is flat.
        PrimitiveMesh mesh;
        glm::vec3 half;
    };
    for (const Case& c :
         {Case{PrimitiveMesh::Cube, {0.5f, 0.5f, 0.5f}}, Case{PrimitiveMesh::Sphere, {0.5f, 0.5f, 0.5f}},
          Case{PrimitiveMesh::Cylinder, {0.5f, 0.5f, 0.5f}}, Case{PrimitiveMesh::Plane, {0.5f, 0, 0.5f}},
          Case{PrimitiveMesh::Quad, {0.5f, 0.5f, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.mesh));
        const std::vector<float> v = PrimitiveGeometry::build(c.mesh);
        ASSERT_FALSE(v.empty());
        ASSERT_EQ(v.size() % (3 * PrimitiveGeometry::floatsPerVertex), 0u);
        // Starts far outside any shape and the wrong way round, so the first vertex replaces both
        // corners.
        glm::vec3 low(1e9f);
        glm::vec3 high(-1e9f);
        for (size_t i = 0; i < v.size(); i += PrimitiveGeometry::floatsPerVertex) {
            const glm::vec3 position(v[i], v[i + 1], v[i + 2]);
            low = glm::min(low, position);
            high = glm::max(high, position);
            EXPECT_NEAR(glm::length(glm::vec3(v[i + 3], v[i + 4], v[i + 5])), 1.0f, 1e-4f);
        }
        for (int axis = 0; axis < 3; ++axis) {
            // Both ends are compared for closeness, so a shape too small for its bounds fails just
            // as one reaching outside them does.
            EXPECT_NEAR(low[axis], -c.half[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(high[axis], c.half[axis], 1e-4f) << "axis " << axis;
        }
    }
}

TEST(PrimitiveGeometryTest, FlatShapesFaceTheWayTheirBoundsSay) {
    // Only the first vertex's normal is read, at floats 3 to 5.
    const std::vector<float> plane = PrimitiveGeometry::plane();
    const std::vector<float> quad = PrimitiveGeometry::quad();
    EXPECT_EQ(glm::vec3(plane[3], plane[4], plane[5]), glm::vec3(0, 1, 0)) << "a floor is lit from above";
    EXPECT_EQ(glm::vec3(quad[3], quad[4], quad[5]), glm::vec3(0, 0, -1)) << "a quad faces a camera looking along +Z";
}

// The renderer hides a cube's faces by their place in the vertex list.
TEST(PrimitiveGeometryTest, TheCubesFacesComeSixVerticesEachFromMinusXToPlusZ) {
    const std::vector<float> cube = PrimitiveGeometry::cube();
    ASSERT_EQ(cube.size(), 36u * PrimitiveGeometry::floatsPerVertex);
    for (int face = 0; face < 6; ++face) {
        glm::vec3 normal(0.0f);
        // Faces go in pairs by axis, the negative side first: face 3 has axis 3 / 2 = 1 and an odd
        // number, so its normal is +Y.
        normal[face / 2] = face % 2 == 0 ? -1.0f : 1.0f;
        for (int vertex = 0; vertex < 6; ++vertex) {
            const std::size_t i = static_cast<std::size_t>(face * 6 + vertex) * PrimitiveGeometry::floatsPerVertex;
            EXPECT_EQ(glm::vec3(cube[i + 3], cube[i + 4], cube[i + 5]), normal) << "face " << face;
            // Shows that the vertex lies on the side its normal names: on face 0, x = -0.5 times
            // -1 gives 0.5, while a vertex of the opposite face would give -0.5.
            EXPECT_EQ(glm::dot(glm::vec3(cube[i], cube[i + 1], cube[i + 2]), normal), 0.5f) << "face " << face;
        }
    }
}

} // namespace
