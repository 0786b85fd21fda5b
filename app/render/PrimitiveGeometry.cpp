/*
 * Builds unit-sized shapes around the origin as plain triangle lists with no index buffer. Each
 * vertex is six floats, position then normal, so a list's vertex count is its size divided by six.
 * build() picks the shape; the flat ones go through addFace(), while the round ones add vertices
 * one by one because their normals differ from corner to corner.
 */
#include "app/render/PrimitiveGeometry.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

namespace Tessaro::App {

namespace {

void addVertex(std::vector<float>& out, const glm::vec3& position, const glm::vec3& normal) {
    out.insert(out.end(), {position.x, position.y, position.z, normal.x, normal.y, normal.z});
}

// Two triangles a-b-c and a-c-d sharing one normal.
void addFace(std::vector<float>& out, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
             const glm::vec3& normal) {
    for (const glm::vec3& corner : {a, b, c, a, c, d}) {
        addVertex(out, corner, normal);
    }
}

// A point on the unit sphere of radius 0.5 from its angles.
glm::vec3 spherePoint(float around, float up) {
    // up runs from -pi/2 at the bottom pole to pi/2 at the top: angles (0, 0) give (0.5, 0, 0),
    // and up = pi/2 gives (0, 0.5, 0) whatever around is.
    return 0.5f * glm::vec3(glm::cos(up) * glm::cos(around), glm::sin(up), glm::cos(up) * glm::sin(around));
}

} // namespace

std::vector<float> PrimitiveGeometry::build(Platform::PrimitiveMesh mesh) {
    switch (mesh) {
    case Platform::PrimitiveMesh::Cube:
        return cube();
    case Platform::PrimitiveMesh::Sphere:
        return sphere();
    case Platform::PrimitiveMesh::Cylinder:
        return cylinder();
    case Platform::PrimitiveMesh::Plane:
        return plane();
    case Platform::PrimitiveMesh::Quad:
        return quad();
    }
    // Reached only by a value outside the listed ones; with no default label, compilers can warn
    // when an enumerator is missing above.
    return cube();
}

std::vector<float> PrimitiveGeometry::cube() {
    std::vector<float> out;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = sign;
            glm::vec3 u(0.0f);
            glm::vec3 v(0.0f);
            // The remainder picks the two axes across the face: for +x, u is (0, 0.5, 0) and v is
            // (0, 0, 0.5), so the first corner is (0.5, -0.5, -0.5).
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const glm::vec3 centre = normal * 0.5f;
            addFace(out, centre - u - v, centre + u - v, centre + u + v, centre - u + v, normal);
        }
    }
    return out;
}

std::vector<float> PrimitiveGeometry::sphere(int slices, int stacks) {
    std::vector<float> out;
    const float pi = glm::pi<float>();
    for (int j = 0; j < stacks; ++j) {
        // With 4 stacks the first band spans -90 to -45 degrees. Its lower corners meet at the
        // pole, so the first triangle of each patch there has no area; in the top band it is the
        // second.
        const float up0 = -0.5f * pi + pi * static_cast<float>(j) / static_cast<float>(stacks);
        const float up1 = -0.5f * pi + pi * static_cast<float>(j + 1) / static_cast<float>(stacks);
        for (int i = 0; i < slices; ++i) {
            const float a0 = 2.0f * pi * static_cast<float>(i) / static_cast<float>(slices);
            const float a1 = 2.0f * pi * static_cast<float>(i + 1) / static_cast<float>(slices);
            const glm::vec3 corners[] = {spherePoint(a0, up0), spherePoint(a1, up0), spherePoint(a1, up1),
                                         spherePoint(a0, up1)};
            for (int k : {0, 1, 2, 0, 2, 3}) {
                // Centred on the origin, a point's own direction is its normal, which shades the
                // facets as one round surface.
                addVertex(out, corners[k], glm::normalize(corners[k]));
            }
        }
    }
    return out;
}

std::vector<float> PrimitiveGeometry::cylinder(int slices) {
    std::vector<float> out;
    const float pi = glm::pi<float>();
    const glm::vec3 top(0.0f, 0.5f, 0.0f);
    const glm::vec3 bottom(0.0f, -0.5f, 0.0f);
    for (int i = 0; i < slices; ++i) {
        const float a0 = 2.0f * pi * static_cast<float>(i) / static_cast<float>(slices);
        const float a1 = 2.0f * pi * static_cast<float>(i + 1) / static_cast<float>(slices);
        const glm::vec3 r0(0.5f * glm::cos(a0), 0.0f, 0.5f * glm::sin(a0));
        const glm::vec3 r1(0.5f * glm::cos(a1), 0.0f, 0.5f * glm::sin(a1));
        // The side gets smooth normals; the caps are flat.
        const glm::vec3 n0 = glm::normalize(r0);
        const glm::vec3 n1 = glm::normalize(r1);
        addVertex(out, bottom + r0, n0);
        addVertex(out, bottom + r1, n1);
        addVertex(out, top + r1, n1);
        addVertex(out, bottom + r0, n0);
        addVertex(out, top + r1, n1);
        addVertex(out, top + r0, n0);
        // The rim points are added again with the caps' normals, since sharing vertices with the
        // side would blur the edge. A slice thus takes 12 vertices: 6 for the side and 3 for each
        // cap.
        for (const auto& [centre, normal] :
             {std::pair{top, glm::vec3(0, 1, 0)}, std::pair{bottom, glm::vec3(0, -1, 0)}}) {
            addVertex(out, centre, normal);
            addVertex(out, centre + r0, normal);
            addVertex(out, centre + r1, normal);
        }
    }
    return out;
}

std::vector<float> PrimitiveGeometry::plane() {
    std::vector<float> out;
    // One face at y = 0, without thickness or a downward normal.
    addFace(out, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
    return out;
}

std::vector<float> PrimitiveGeometry::quad() {
    std::vector<float> out;
    addFace(out, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return out;
}

} // namespace Tessaro::App
