#pragma once

#include "platform/Bounds.h"
#include "platform/rendering/Renderer.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Platform {
class Camera;
class Engine;
} // namespace Platform

namespace Tessaro::App {

// What one shape is drawn with: the per-instance data of an instanced draw.
struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};
    glm::vec4 color{1.0f};
    // Bit f set: face f of a cube (PrimitiveGeometry's order) is not drawn. A whole number in a float,
    // as GLES 3.0 vertex inputs are.
    float hiddenFaces = 0.0f;
};

// Instances [first, first + count) of the list, all of one mesh: one draw call.
struct MeshBatch {
    Platform::PrimitiveMesh mesh = Platform::PrimitiveMesh::Cube;
    int first = 0;
    int count = 0;
};

// One frame's shapes sorted into batches, so a pass costs a draw call per mesh and not one per
// renderer. Shadow casters are every active, enabled mesh renderer that is opaque enough (alpha at
// least one half), seen or not, since a shadow can fall into view from outside it. The camera's
// pass draws what it sees: opaque shapes by mesh, then the particles of every playing system as
// cubes, then see-through shapes from far to near so that they blend over what lies behind them.
//
// Where two opaque, axis-aligned cubes touch with whole faces (the blocks of a level), both faces
// are hidden: nobody can see them, and drawn they would flicker through the seam along the edges
// of the faces in front of them.
class DrawList {
public:
    void build(Platform::Engine& engine, const Platform::Camera& camera);

    const std::vector<MeshInstance>& instances() const { return instances_; }
    const std::vector<MeshBatch>& casters() const { return casters_; }
    const std::vector<MeshBatch>& opaque() const { return opaque_; }
    const MeshBatch& particles() const { return particles_; }
    const std::vector<MeshBatch>& translucent() const { return translucent_; }

    // The box around every seen shape, and the one around every caster.
    bool hasVisible() const { return visibleCount_ > 0; }
    const Platform::Bounds& visibleBounds() const { return visibleBounds_; }
    bool hasCasters() const { return !casters_.empty(); }
    const Platform::Bounds& casterBounds() const { return casterBounds_; }
    // Renderers in the camera's pass (particles not counted).
    int visibleCount() const { return visibleCount_; }

private:
    struct Entry {
        Platform::PrimitiveMesh mesh;
        MeshInstance instance;
        Platform::Bounds bounds;
        float distance; // from the camera, for the see-through ones
        bool visible;
        bool caster;
    };
    // A cube face in world space: the axis of its normal, its centre and its size, in 1/1024ths.
    struct FaceKey {
        std::array<std::int64_t, 6> values;
        bool operator==(const FaceKey&) const = default;
    };
    struct FaceKeyHash {
        std::size_t operator()(const FaceKey& key) const;
    };
    struct Face {
        std::size_t entry;
        int localFace;
        bool positive; // the world normal points along +axis
    };

    void collect(Platform::Engine& engine, const Platform::Camera& camera);
    void hideSharedFaces();
    template <class Keep>
    void appendByMesh(std::vector<MeshBatch>& batches, Keep keep);
    void appendParticles(Platform::Engine& engine);
    void appendTranslucent();

    std::vector<Entry> entries_;
    std::vector<std::size_t> translucentOrder_;
    std::unordered_map<FaceKey, Face, FaceKeyHash> faces_;
    std::vector<MeshInstance> instances_;
    std::vector<MeshBatch> casters_;
    std::vector<MeshBatch> opaque_;
    MeshBatch particles_;
    std::vector<MeshBatch> translucent_;
    Platform::Bounds visibleBounds_;
    Platform::Bounds casterBounds_;
    int visibleCount_ = 0;
};

} // namespace Tessaro::App
