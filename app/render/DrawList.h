#pragma once

#include "app/render/BlockOcclusion.h"
#include "platform/Bounds.h"
#include "platform/rendering/Renderer.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Platform {
class Camera;
class Engine;
class GroundShadow;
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
    // The corner shade of a block of the level's grid, packed as BlockOcclusion says; none elsewhere.
    glm::vec2 occlusion{0.0f};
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
// cubes, then the ground shadows as flat discs, then see-through shapes from far to near so that
// they blend over what lies behind them.
//
// Where two opaque, axis-aligned cubes touch with whole faces (the blocks of a level), both faces
// are hidden: nobody can see them, and drawn they would flicker through the seam along the edges
// of the faces in front of them. Unit blocks of the grid also get their corner shade (see
// BlockOcclusion). Both are baked: worked out when the set of shapes changes (a level loads, a
// shape comes or goes, a block moves), not per frame; a frame reuses them after checking that each
// renderer is the one baked and has not moved. A shape that has moved once is a mover from then on:
// it leaves the bake (no corner shade, and the blocks around it lose theirs from it), and its faces
// are matched against the others each frame, which costs what moves and not the level's size.
class DrawList {
public:
    void build(Platform::Engine& engine, const Platform::Camera& camera);

    const std::vector<MeshInstance>& instances() const { return instances_; }
    const std::vector<MeshBatch>& casters() const { return casters_; }
    const std::vector<MeshBatch>& opaque() const { return opaque_; }
    const MeshBatch& particles() const { return particles_; }
    const MeshBatch& groundShadows() const { return groundShadows_; }
    const std::vector<MeshBatch>& translucent() const { return translucent_; }

    // The box around every seen shape, and the one around every caster.
    bool hasVisible() const { return visibleCount_ > 0; }
    const Platform::Bounds& visibleBounds() const { return visibleBounds_; }
    bool hasCasters() const { return !casters_.empty(); }
    const Platform::Bounds& casterBounds() const { return casterBounds_; }
    // Renderers in the camera's pass (particles not counted).
    int visibleCount() const { return visibleCount_; }
    // How often the hidden faces and corner shade have been worked out since this list was made.
    int bakeCount() const { return bakes_; }

private:
    struct Entry {
        Platform::PrimitiveMesh mesh;
        MeshInstance instance;
        Platform::Bounds bounds;
        std::uint64_t identity; // the renderer's slot and generation: no two renderers share it
        std::uint64_t version;  // of the transform the instance was made from
        float distance;         // from the camera, for the see-through ones
        bool visible;
        bool caster;
        bool aligned; // a cube along the world axes
        bool moved;   // since it was first baked
        bool shaded;  // its hidden faces and corner shade come from the bake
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
    using FaceMap = std::unordered_map<FaceKey, Face, FaceKeyHash>;

    // Whether the last bake still holds.
    bool collect(Platform::Engine& engine, const Platform::Camera& camera);
    bool addEntry(const Platform::MeshRenderer& renderer);
    static Entry freshEntry(const Platform::MeshRenderer& renderer);
    void bake();
    void occlude();
    template <class Visit>
    void forEachFace(std::size_t index, Visit visit) const;
    void hideFace(const Face& a, const Face& b);
    void hideMovingFaces();
    template <class Keep>
    void appendByMesh(std::vector<MeshBatch>& batches, Keep keep);
    void appendParticles(Platform::Engine& engine);
    void appendGroundShadows(const Platform::Camera& camera);
    void appendTranslucent();

    std::vector<Entry> entries_;
    std::vector<Entry> baked_; // the entries of the last bake, in the order the scenes gave them
    std::unordered_set<std::uint64_t> moved_;
    FaceMap faces_;       // the baked faces left unshared, for the movers to meet
    FaceMap movingFaces_; // this frame's, of the movers
    BlockOcclusion occlusion_;
    std::vector<Platform::GroundShadow*> shadows_;
    std::vector<std::size_t> translucentOrder_;
    std::vector<MeshInstance> instances_;
    std::vector<MeshBatch> casters_;
    std::vector<MeshBatch> opaque_;
    MeshBatch particles_;
    MeshBatch groundShadows_{Platform::PrimitiveMesh::Plane, 0, 0};
    std::vector<MeshBatch> translucent_;
    Platform::Bounds visibleBounds_;
    Platform::Bounds casterBounds_;
    int visibleCount_ = 0;
    int bakes_ = 0;
};

} // namespace Tessaro::App
