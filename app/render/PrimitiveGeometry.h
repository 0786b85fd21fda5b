#pragma once

#include "platform/rendering/Renderer.h"

#include <vector>

namespace Tessaro::App {

// The unit shapes of the primitive meshes as plain triangles, each vertex a position and a normal
// (six floats). Every shape fits the unit box around the origin, as MeshRenderer::bounds assumes: a
// plane lies flat in y facing up, a quad stands in z facing back towards -Z. The cube's faces come
// six vertices each in the order -X, +X, -Y, +Y, -Z, +Z: the renderer hides faces by that index.
class PrimitiveGeometry {
public:
    static constexpr int floatsPerVertex = 6;

    static std::vector<float> build(Platform::PrimitiveMesh mesh);
    static std::vector<float> cube();
    static std::vector<float> sphere(int slices = 24, int stacks = 16);
    static std::vector<float> cylinder(int slices = 24);
    static std::vector<float> plane();
    static std::vector<float> quad();
};

} // namespace Tessaro::App
