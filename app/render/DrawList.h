#pragma once

#include "app/render/BlockOcclusion.h"
#include "platform/Bounds.h"
#include "platform/rendering/Renderer.h"
#include "platform/rendering/RendererIndex.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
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
// renderer. Shadow casters are the active, enabled mesh renderers that are opaque enough (alpha at
// least one half), seen or not, since a shadow can fall into view from outside it; given the light's
// direction, only those that can reach the shadow map fitted to what is seen. The camera's pass draws
// what it sees: opaque shapes by mesh, then the particles of every playing system as cubes, then the
// ground shadows as flat discs, then see-through shapes from far to near so that they blend over what
// lies behind them.
//
// Where two opaque, axis-aligned cubes touch with whole faces (the blocks of a level), both faces
// are hidden: nobody can see them, and drawn they would flicker through the seam along the edges
// of the faces in front of them. Unit blocks of the grid also get their corner shade (see
// BlockOcclusion). Both are baked: built once from the engine's renderer index and patched when a
// shape comes, goes, moves or changes (only it and its neighbours are worked out again), never per
// frame; a frame reads what the camera sees from the index, so it costs what is seen and what moves,
// not the level's size. A shape that has moved once is a mover from then on: it leaves the bake (no
// corner shade, and the blocks around it lose theirs from it), and its faces are matched against the
// others each frame, which costs what moves.
class DrawList : private Platform::RendererIndex::Listener {
public:
    DrawList() = default;
    ~DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    void build(Platform::Engine& engine, const Platform::Camera& camera);
    // The same, with the casters cut to those that can shade what is seen under a light shining
    // along lightDirection into a shadow map of mapSize texels.
    void build(Platform::Engine& engine, const Platform::Camera& camera, const glm::vec3& lightDirection, int mapSize);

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
    // How many builds found the bake changed (shapes that join or leave it) since this list was made.
    int bakeCount() const { return bakes_; }

private:
    // What the list keeps of one entry of the index.
    struct Slot {
        bool known = false;
        bool isMesh = false;
        bool shadow = false;  // a ground shadow
        bool aligned = false; // a cube along the world axes
        bool unit = false;    // and a unit along every axis: a block of the grid
        bool shaded = false;  // its hidden faces and corner shade come from the bake
        bool moved = false;   // since this list first saw it: a mover from then on
        bool dirty = false;
        bool reshade = false;
        std::uint64_t identity = 0; // the renderer's slot and generation
        std::uint64_t version = 0;  // of the transform the instance was made from
        Platform::PrimitiveMesh mesh = Platform::PrimitiveMesh::Cube;
        MeshInstance instance;
        Platform::Bounds bounds;
    };
    // A cube face in world space: the axis of its normal, its centre and its size, in 1/1024ths.
    struct FaceKey {
        std::array<std::int32_t, 6> values;
        bool operator==(const FaceKey&) const = default;
    };
    struct FaceKeyHash {
        std::size_t operator()(const FaceKey& key) const;
    };
    struct Face {
        std::uint32_t id;
        std::uint8_t localFace;
        bool positive; // the world normal points along +axis
    };
    // The faces on one place: two (the pair that hides each other) without a heap block of their
    // own, as a level has thousands; more only where cubes overlap.
    class FaceGroup {
    public:
        void add(const Face& face);
        void remove(std::uint32_t id, int localFace);
        bool empty() const { return count_ == 0; }
        template <class Visit>
        void forEach(Visit visit) const {
            for (std::uint8_t i = 0; i < std::min<std::uint8_t>(count_, 2); ++i) {
                visit(pair_[i]);
            }
            if (more_) {
                for (const Face& face : *more_) {
                    visit(face);
                }
            }
        }

    private:
        std::array<Face, 2> pair_{};
        std::uint8_t count_ = 0;
        std::unique_ptr<std::vector<Face>> more_;
    };
    using FaceMap = std::unordered_map<FaceKey, FaceGroup, FaceKeyHash>;
    using CellKey = std::array<std::int64_t, 3>;
    struct CellKeyHash {
        std::size_t operator()(const CellKey& key) const;
    };
    // One shape of this frame.
    struct Shown {
        std::uint32_t id;
        float distance;
    };

    void rendererJoined(std::uint32_t id) override { markDirty(id); }
    void rendererLeft(std::uint32_t id) override { markDirty(id); }
    void rendererChanged(std::uint32_t id) override { markDirty(id); }
    void indexGone() override;

    void attach(Platform::Engine& engine);
    void reset();
    void markDirty(std::uint32_t id);
    void patch();
    void refreshSlot(std::uint32_t id);
    void bakeIn(std::uint32_t id);
    void bakeOut(std::uint32_t id);
    void refreshKey(const FaceKey& key);
    void shadeAround(const glm::vec3& centre);
    template <class Visit>
    void forEachFace(std::uint32_t id, Visit visit) const;
    void prepareMovers();
    void hideMovingFaces();
    const MeshInstance& instanceOf(std::uint32_t id);
    void collect(const Platform::Camera& camera);
    void collectCasters(const glm::vec3* lightDirection, int mapSize);
    void appendByMesh(std::vector<MeshBatch>& batches, const std::vector<std::uint32_t>& ids);
    void appendParticles(Platform::Engine& engine);
    void appendGroundShadows(const Platform::Camera& camera);
    void appendTranslucent();
    void build(Platform::Engine& engine, const Platform::Camera& camera, const glm::vec3* lightDirection, int mapSize);

    Platform::RendererIndex* index_ = nullptr;
    std::vector<Slot> slots_; // by index entry
    std::vector<std::uint32_t> dirty_;
    bool bakeChanged_ = false;
    FaceMap faces_; // the baked blocks' faces
    BlockOcclusion occlusion_;
    std::unordered_map<CellKey, std::vector<std::uint32_t>, CellKeyHash> blocksAt_; // baked unit blocks by cell
    std::vector<std::uint32_t> reshade_; // baked blocks whose corner shade to work out again
    std::vector<std::uint32_t> shadowIds_;
    // Per frame: the movers' own hidden faces and those they hide on baked blocks.
    std::unordered_map<std::uint32_t, int> frameHidden_;
    MeshInstance scratch_;
    std::vector<Shown> opaqueShown_;
    std::vector<Shown> translucentShown_;
    std::vector<std::uint32_t> query_;
    std::vector<std::uint32_t> casterIds_;
    std::vector<std::uint32_t> bucket_;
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
