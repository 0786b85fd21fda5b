/*
 * Turns the renderers of an index into one instance array per frame, cut into batches for casters,
 * opaque shapes, particles, ground shadows and translucent shapes. Each renderer id has a slot
 * that is refreshed only when marked dirty. Opaque, axis-aligned cubes that have not moved are
 * baked: their hidden faces and corner shade stay in the slots and change only when a cube enters
 * or leaves the bake. Movers are read again every frame, and the faces they hide go into
 * frameHidden_, which leaves the bake untouched. build runs the steps in a fixed order, since each
 * reads what the ones before it left in the slots and lists.
 */
#include "app/render/DrawList.h"

#include "app/render/GridKey.h"
#include "app/render/ShadowFrustum.h"

#include "platform/EnabledList.h"
#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/GroundShadow.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <climits>
#include <cmath>

namespace Tessaro::App {

namespace {

constexpr float casterAlpha = 0.5f;
// appendByMesh walks the mesh values 0 to 4, so a mesh with a higher value would get no caster or
// opaque batch until this grows.
constexpr int meshCount = 5;
// Ground shadows float this far over the ground, so they never fight it for depth.
constexpr float shadowLift = 0.004f;

Platform::Bounds merged(const Platform::Bounds& a, const Platform::Bounds& b) {
    return Platform::Bounds::fromMinMax(glm::min(a.min(), b.min()), glm::max(a.max(), b.max()));
}

// The world axis a column of an axis-aligned matrix maps to, or -1 when it is turned off the axes.
int worldAxisOf(const glm::vec3& column) {
    const glm::vec3 size = glm::abs(column);
    const float longest = std::max({size.x, size.y, size.z});
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // The tolerance grows with the column, so scale does not matter: in (0, 2, 0.00001) the
        // limit is 0.00002, the last part is ignored and the axis is 1. A second part over the
        // limit means the column is turned. A zero column ends with -1.
        if (size[i] > longest * 1e-5f) {
            if (axis >= 0) {
                return -1;
            }
            axis = i;
        }
    }
    return longest > 0.0f ? axis : -1;
}

bool isAligned(const glm::mat4& model) {
    for (int local = 0; local < 3; ++local) {
        if (worldAxisOf(glm::vec3(model[local])) < 0) {
            return false;
        }
    }
    return true;
}

// One block of the grid: a unit along every axis (turned or mirrored, still a unit).
bool isUnitBlock(const glm::mat4& model) {
    for (int local = 0; local < 3; ++local) {
        // Only the length of each column is tested, not its direction, so this says nothing about
        // alignment; refreshSlot asks it only after isAligned.
        if (std::abs(glm::length(glm::vec3(model[local])) - 1.0f) > 1e-4f) {
            return false;
        }
    }
    return true;
}

bool isOpaque(const glm::vec4& color) {
    return color.w >= 1.0f;
}

void setFaceBit(MeshInstance& instance, int face, bool hidden) {
    int bits = static_cast<int>(instance.hiddenFaces);
    // One bit per face, bit 0 for face 0. Six bits reach 63 at most, which a float holds exactly,
    // so the round trip through int loses nothing.
    bits = hidden ? bits | 1 << face : bits & ~(1 << face);
    instance.hiddenFaces = static_cast<float>(bits);
}

// Turns the plane's up (+Y) onto the normal (a disc does not mind which way round).
glm::mat3 facing(const glm::vec3& normal) {
    const glm::vec3 up = glm::normalize(normal);
    // The cross product with a helper parallel to up would be zero and could not be normalized, so
    // a normal close to the Y axis takes X as its helper instead.
    const glm::vec3 helper = std::abs(up.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 x = glm::normalize(glm::cross(helper, up));
    return {x, up, glm::cross(x, up)};
}

} // namespace

namespace {

// Face places in 1/1024ths fit 32 bits for a world two million units across.
std::int32_t onFaceGrid(float value) {
    // Clamped before narrowing, so a place beyond the 32-bit range sticks to the edge and does not
    // wrap round onto the key of some other face.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(onGrid(value), INT32_MIN, INT32_MAX));
}

} // namespace

std::size_t DrawList::FaceKeyHash::operator()(const FaceKey& key) const {
    std::size_t hash = 0;
    for (const std::int32_t value : key.values) {
        hash = hash * 1000003u ^ std::hash<std::int32_t>()(value);
    }
    return hash;
}

void DrawList::FaceGroup::add(const Face& face) {
    // The first two faces live in the group itself, so two cubes that touch need no allocation;
    // the vector is made when a third face arrives. count_ covers both stores.
    if (count_ < 2) {
        pair_[count_] = face;
    } else {
        if (!more_) {
            more_ = std::make_unique<std::vector<Face>>();
        }
        more_->push_back(face);
    }
    ++count_;
}

void DrawList::FaceGroup::remove(std::uint32_t id, int localFace) {
    auto matches = [&](const Face& f) { return f.id == id && f.localFace == localFace; };
    for (std::uint8_t i = 0; i < std::min<std::uint8_t>(count_, 2); ++i) {
        // While the vector holds faces, both places of the pair must stay filled, because add
        // picks the store by count_ alone. With three faces, removing pair_[0] moves the third
        // into its place and leaves a count of 2. The order of the faces is not kept, and a face
        // that is not found changes nothing.
        if (matches(pair_[i])) {
            // The last face takes its place.
            if (more_ && !more_->empty()) {
                pair_[i] = more_->back();
                more_->pop_back();
            } else if (i == 0 && count_ == 2) {
                pair_[0] = pair_[1];
            }
            --count_;
            return;
        }
    }
    if (more_) {
        const auto found = std::find_if(more_->begin(), more_->end(), matches);
        if (found != more_->end()) {
            more_->erase(found);
            --count_;
        }
    }
}

std::size_t DrawList::CellKeyHash::operator()(const CellKey& key) const {
    return hashOnGrid(key);
}

DrawList::~DrawList() {
    // indexGone clears the pointer, so an index that went first is not touched here.
    if (index_) {
        index_->removeListener(*this);
    }
}

void DrawList::build(Platform::Engine& engine, const Platform::Camera& camera) {
    build(engine, camera, nullptr, 0);
}

void DrawList::build(Platform::Engine& engine, const Platform::Camera& camera, const glm::vec3& lightDirection,
                     int mapSize) {
    build(engine, camera, &lightDirection, mapSize);
}

void DrawList::build(Platform::Engine& engine, const Platform::Camera& camera, const glm::vec3* lightDirection,
                     int mapSize) {
    attach(engine);
    patch();
    // Comes after patch, which settles what is baked, and before collect, which reads the colours
    // and bounds refreshed here.
    prepareMovers();
    instances_.clear();
    casters_.clear();
    opaque_.clear();
    translucent_.clear();
    // Has to run before collectCasters, which builds its region from the visible bounds and count
    // gathered here and then uses query_ for its own results.
    collect(camera);
    collectCasters(lightDirection, mapSize);
    // A shape that is both visible and a caster gets two instances, one in each set of batches,
    // because the two sets are chosen by different regions.
    appendByMesh(casters_, casterIds_);
    // In the order the shapes were enabled (a loaded level's file order): where two touch in one
    // plane the first drawn wins the tie, as it did in every frame before.
    bucket_.clear();
    for (const Shown& shown : opaqueShown_) {
        bucket_.push_back(shown.id);
    }
    std::sort(bucket_.begin(), bucket_.end(),
              [&](std::uint32_t a, std::uint32_t b) { return index_->entry(a).order < index_->entry(b).order; });
    appendByMesh(opaque_, bucket_);
    appendParticles(engine);
    appendGroundShadows(camera);
    appendTranslucent();
}

// ---- following the index ----

void DrawList::attach(Platform::Engine& engine) {
    Platform::RendererIndex& index = engine.service<Platform::RendererIndex>();
    // With the same index as last frame everything in the slots still holds, and patch has only
    // the dirty ids to do.
    if (&index == index_) {
        return;
    }
    if (index_) {
        index_->removeListener(*this);
    }
    // Ids belong to one index, so nothing stored under the old one may survive the switch.
    reset();
    index_ = &index;
    index.addListener(*this);
    // Sized once for what is there: growing by doubling would keep up to twice a large level's slots.
    std::uint32_t last = 0;
    index.forEach([&](std::uint32_t id) { last = std::max(last, id); });
    slots_.resize(static_cast<std::size_t>(last) + 1);
    dirty_.reserve(index.size());
    // Nothing is read from the renderers yet; the patch that follows in build fills a slot for
    // each of these ids.
    index.forEach([&](std::uint32_t id) { markDirty(id); });
}

void DrawList::indexGone() {
    // The pointer is dropped without removeListener, and the next build attaches from scratch.
    index_ = nullptr;
    reset();
}

void DrawList::reset() {
    slots_.clear();
    dirty_.clear();
    faces_.clear();
    occlusion_.clear();
    blocksAt_.clear();
    reshade_.clear();
    shadowIds_.clear();
    frameHidden_.clear();
}

void DrawList::markDirty(std::uint32_t id) {
    if (id >= slots_.size()) {
        // The vector's own growth: the room it keeps ahead stays untouched, so it costs no memory.
        slots_.resize(static_cast<std::size_t>(id) + 1);
    }
    // The flag keeps an id from being listed twice, however often it is marked before the next
    // patch.
    if (!slots_[id].dirty) {
        slots_[id].dirty = true;
        dirty_.push_back(id);
    }
}

void DrawList::patch() {
    for (const std::uint32_t id : dirty_) {
        slots_[id].dirty = false;
        refreshSlot(id);
    }
    dirty_.clear();
    // Shade waits until all dirty slots are refreshed, so each block is worked out from the final
    // set of filled cells and not once for every neighbour that changed.
    for (const std::uint32_t id : reshade_) {
        Slot& slot = slots_[id];
        slot.reshade = false;
        // A block queued by a neighbour may have left the bake later in the same patch; it then
        // keeps the zero shade that bakeOut or the fresh slot gave it.
        if (slot.shaded && slot.unit) {
            slot.instance.occlusion = occlusion_.packedLevels(slot.instance.model);
        }
    }
    reshade_.clear();
    if (bakeChanged_) {
        bakeChanged_ = false;
        // Rises by one per patch at most, whether one cube or a thousand entered or left the bake.
        ++bakes_;
    }
}

// The slot of one entry, from its renderer as it is now; what it put in the bake is taken out first.
void DrawList::refreshSlot(std::uint32_t id) {
    // bakeOut finds the cube's faces and cell through the old model and bounds, so it has to run
    // before the slot is overwritten below.
    if (slots_[id].shaded) {
        bakeOut(id);
    }
    if (slots_[id].shadow) {
        std::erase(shadowIds_, id);
    }
    Slot& slot = slots_[id];
    const Slot before = slot;
    slot = Slot{};
    const Platform::RendererIndex::Entry& entry = index_->entry(id);
    // An entry without a renderer leaves a blank slot. As known is then false, whatever next takes
    // this id does not count as moved.
    if (!entry.renderer) {
        return;
    }
    slot.known = true;
    // Slot in the high 32 bits, generation in the low ones: slot 3 with generation 7 gives 3 *
    // 2^32 + 7. This tells a new renderer under a reused id from the old one.
    slot.identity = static_cast<std::uint64_t>(entry.renderer->slot()) << 32 | entry.renderer->generation();
    slot.version = entry.renderer->transform().version();
    // Once set, this stays set for as long as the same renderer holds the id, so a shape that has
    // moved once does not return to the bake when it rests. The first sight of a renderer is not a
    // move.
    slot.moved = before.known && before.identity == slot.identity && (before.moved || before.version != slot.version);
    if (const auto* mesh = dynamic_cast<const Platform::MeshRenderer*>(entry.renderer)) {
        const glm::mat4& model = mesh->transform().localToWorldMatrix();
        slot.isMesh = true;
        slot.mesh = mesh->mesh();
        // The inverse transpose keeps normals upright on faces under uneven scale. Hidden faces
        // and shade start at zero; bakeIn and patch fill them in.
        slot.instance = {model, glm::transpose(glm::inverse(glm::mat3(model))), mesh->color(), 0.0f, glm::vec2(0.0f)};
        slot.bounds = mesh->bounds();
        slot.aligned = slot.mesh == Platform::PrimitiveMesh::Cube && isAligned(model);
        slot.unit = slot.aligned && isUnitBlock(model);
        // Alignment is required because forEachFace indexes vectors by world axis, and a turned
        // column would give -1. A see-through cube must not hide what lies behind it.
        if (slot.aligned && isOpaque(slot.instance.color) && !slot.moved) {
            bakeIn(id);
        }
    } else if (dynamic_cast<const Platform::GroundShadow*>(entry.renderer)) {
        slot.shadow = true;
        shadowIds_.push_back(id);
    }
}

void DrawList::bakeIn(std::uint32_t id) {
    Slot& slot = slots_[id];
    slot.shaded = true;
    bakeChanged_ = true;
    forEachFace(id, [&](const FaceKey& key, const Face& face) {
        faces_[key].add(face);
        // Refreshed after every added face, since the newcomer can also hide faces of cubes baked
        // earlier.
        refreshKey(key);
    });
    // Only unit blocks fill cells and receive corner shade; aligned cubes of other sizes take part
    // in face hiding alone.
    if (slot.unit) {
        const glm::vec3 centre(slot.instance.model[3]);
        occlusion_.addBlock(centre);
        blocksAt_[{onGrid(centre.x), onGrid(centre.y), onGrid(centre.z)}].push_back(id);
        // Called once the block is in blocksAt_, so that the block queues itself together with its
        // neighbours.
        shadeAround(centre);
    }
}

void DrawList::bakeOut(std::uint32_t id) {
    Slot& slot = slots_[id];
    slot.shaded = false;
    bakeChanged_ = true;
    // The baked place, not the renderer's: it may have moved since.
    forEachFace(id, [&](const FaceKey& key, const Face& face) {
        const auto found = faces_.find(key);
        if (found == faces_.end()) {
            return;
        }
        found->second.remove(id, face.localFace);
        // An empty group is erased so that faces_ holds only places in use; otherwise the faces
        // left behind are worked out again, as one of them may now be open.
        if (found->second.empty()) {
            faces_.erase(found);
        } else {
            refreshKey(key);
        }
    });
    slot.instance.hiddenFaces = 0.0f;
    if (slot.unit) {
        const glm::vec3 centre(slot.instance.model[3]);
        occlusion_.removeBlock(centre);
        const CellKey cell{onGrid(centre.x), onGrid(centre.y), onGrid(centre.z)};
        if (const auto found = blocksAt_.find(cell); found != blocksAt_.end()) {
            std::erase(found->second, id);
            if (found->second.empty()) {
                blocksAt_.erase(found);
            }
        }
        // The block is already out of blocksAt_, so this queues only the others around it and any
        // block sharing its cell.
        shadeAround(centre);
    }
    slot.instance.occlusion = glm::vec2(0.0f);
}

// A face is hidden while a face of another baked cube lies on it facing the other way.
void DrawList::refreshKey(const FaceKey& key) {
    // The first pass notes which directions are present, the second sets each face's bit from the
    // opposite one. Unit cubes at x = 0 and x = 1 share the place x = 0.5 with one face each way,
    // so both are hidden; two faces looking the same way leave each other shown.
    const FaceGroup& faces = faces_[key];
    bool positive = false;
    bool negative = false;
    faces.forEach([&](const Face& face) { (face.positive ? positive : negative) = true; });
    faces.forEach([&](const Face& face) {
        setFaceBit(slots_[face.id].instance, face.localFace, face.positive ? negative : positive);
    });
}

void DrawList::shadeAround(const glm::vec3& centre) {
    BlockOcclusion::forEachNeighbourhood(centre, [&](const glm::vec3& cell) {
        const auto found = blocksAt_.find({onGrid(cell.x), onGrid(cell.y), onGrid(cell.z)});
        if (found == blocksAt_.end()) {
            return;
        }
        for (const std::uint32_t id : found->second) {
            // The flag keeps a block from being queued again by each of its changed neighbours;
            // patch clears it.
            if (!slots_[id].reshade) {
                slots_[id].reshade = true;
                reshade_.push_back(id);
            }
        }
    });
}

// The six faces of an aligned cube, as keys in world space.
template <class Visit>
void DrawList::forEachFace(std::uint32_t id, Visit visit) const {
    const Slot& slot = slots_[id];
    const glm::mat4& model = slot.instance.model;
    std::array<int, 3> worldAxis{};
    for (int local = 0; local < 3; ++local) {
        worldAxis[static_cast<std::size_t>(local)] = worldAxisOf(glm::vec3(model[local]));
    }
    const glm::vec3 centre = slot.bounds.center;
    const glm::vec3 half = slot.bounds.extents;
    for (int localFace = 0; localFace < 6; ++localFace) {
        const int local = localFace / 2;
        const int axis = worldAxis[static_cast<std::size_t>(local)];
        // Odd local faces lie on the positive side of their local axis, and a negative column
        // turns that round. With local X mapped to (0, 0, -1), face 1 has axis 2 and sign -1, so
        // it looks towards world -Z.
        const float sign = (localFace % 2 == 1) == (model[local][axis] > 0.0f) ? 1.0f : -1.0f;
        glm::vec3 faceCentre = centre;
        faceCentre[axis] += sign * half[axis];
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        // The key holds the axis, the centre and both half sizes but not the direction, so two
        // faces meet under one key only when they cover the same rectangle. A small cube resting
        // on a larger one hides nothing.
        const FaceKey key{{axis, onFaceGrid(faceCentre.x), onFaceGrid(faceCentre.y), onFaceGrid(faceCentre.z),
                           onFaceGrid(half[u]), onFaceGrid(half[v])}};
        visit(key, Face{id, static_cast<std::uint8_t>(localFace), sign > 0.0f});
    }
}

// ---- what moves ----

void DrawList::prepareMovers() {
    // Nothing carries over from the last frame: when a mover goes away, the baked face it covered
    // shows again without any change to the bake.
    frameHidden_.clear();
    for (const std::uint32_t id : index_->movers()) {
        Slot& slot = slots_[id];
        if (!slot.isMesh || slot.shaded) {
            continue; // a baked one has not moved since this list saw it: it is up to date
        }
        const auto& mesh = static_cast<const Platform::MeshRenderer&>(*index_->entry(id).renderer);
        const glm::mat4& model = mesh.transform().localToWorldMatrix();
        // The inverse is worked out again only when the matrix has changed, so a mover at rest
        // costs one comparison.
        if (model != slot.instance.model) {
            slot.instance.model = model;
            slot.instance.normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        }
        slot.instance.color = mesh.color();
        slot.bounds = mesh.bounds();
        // Refreshed because a turn can take a cube off the axes, and hideMovingFaces passes only
        // aligned ones to forEachFace.
        slot.aligned = slot.mesh == Platform::PrimitiveMesh::Cube && isAligned(model);
    }
    hideMovingFaces();
}

// Movers hide the faces they share with baked blocks and with each other, this frame only.
void DrawList::hideMovingFaces() {
    std::unordered_map<FaceKey, Face, FaceKeyHash> moving;
    // Same bit layout as hiddenFaces, so instanceOf can merge the two with a plain or.
    auto hide = [&](const Face& face) { frameHidden_[face.id] |= 1 << face.localFace; };
    for (const std::uint32_t id : index_->movers()) {
        const Slot& slot = slots_[id];
        if (!slot.isMesh || slot.shaded || !slot.aligned || !isOpaque(slot.instance.color)) {
            continue;
        }
        forEachFace(id, [&](const FaceKey& key, const Face& face) {
            // Baked faces are tried first. On a match both sides are hidden for this frame and the
            // mover's face is not kept for pairing with other movers.
            if (const auto still = faces_.find(key); still != faces_.end()) {
                const Face* opposite = nullptr;
                still->second.forEach([&](const Face& other) {
                    if (!opposite && other.positive != face.positive) {
                        opposite = &other;
                    }
                });
                if (opposite) {
                    hide(*opposite);
                    hide(face);
                    return;
                }
            }
            // The first moving face at a place waits under its key. When one facing the other way
            // arrives, both are hidden and the entry is erased, so a third face there starts a new
            // wait.
            const auto [found, added] = moving.try_emplace(key, face);
            if (!added && found->second.positive != face.positive) {
                hide(found->second);
                hide(face);
                moving.erase(found);
            }
        });
    }
}

const MeshInstance& DrawList::instanceOf(std::uint32_t id) {
    const MeshInstance& baked = slots_[id].instance;
    const auto extra = frameHidden_.find(id);
    if (extra == frameHidden_.end()) {
        return baked;
    }
    // Merged in a copy, so the baked bits stay as they are: baked 2 with extra 8 gives 10. The
    // returned reference holds only until the next call, so callers copy it at once.
    scratch_ = baked;
    scratch_.hiddenFaces = static_cast<float>(static_cast<int>(baked.hiddenFaces) | extra->second);
    return scratch_;
}

// ---- the frame's shapes ----

void DrawList::collect(const Platform::Camera& camera) {
    query_.clear();
    const Platform::Camera::Frustum view = camera.frustum();
    index_->query(view.planes, query_);
    const glm::vec3 eye = camera.transform().position();
    visibleCount_ = 0;
    opaqueShown_.clear();
    translucentShown_.clear();
    for (const std::uint32_t id : query_) {
        const Slot& slot = slots_[id];
        // Ground shadows are in the index too, but appendGroundShadows culls them by their
        // footprint.
        if (!slot.isMesh) {
            continue;
        }
        // The first visible shape replaces the bounds left from the frame before; the later ones
        // widen them.
        visibleBounds_ = visibleCount_ > 0 ? merged(visibleBounds_, slot.bounds) : slot.bounds;
        ++visibleCount_;
        const Shown shown{id, glm::length(slot.bounds.center - eye)};
        (isOpaque(slot.instance.color) ? opaqueShown_ : translucentShown_).push_back(shown);
    }
}

void DrawList::collectCasters(const glm::vec3* lightDirection, int mapSize) {
    casterIds_.clear();
    auto consider = [&](std::uint32_t id) {
        const Slot& slot = slots_[id];
        // This limit is lower than the one for opaque drawing, so a shape with alpha 0.7 is drawn
        // as translucent and still casts a shadow.
        if (!slot.isMesh || slot.instance.color.w < casterAlpha) {
            return;
        }
        casterBounds_ = casterIds_.empty() ? slot.bounds : merged(casterBounds_, slot.bounds);
        casterIds_.push_back(id);
    };
    if (!lightDirection) {
        // Without a light direction there is no region to query, so every entry of the index is
        // considered, in view or not.
        index_->forEach(consider);
        return;
    }
    if (visibleCount_ == 0) {
        return; // no shadow falls on nothing
    }
    query_.clear();
    // The region comes from what is visible, so a shape outside the view can still be chosen when
    // its shadow may fall into it.
    index_->query(ShadowFrustum::casterRegion(*lightDirection, visibleBounds_, mapSize), query_);
    for (const std::uint32_t id : query_) {
        consider(id);
    }
}

void DrawList::appendByMesh(std::vector<MeshBatch>& batches, const std::vector<std::uint32_t>& ids) {
    // One pass over the ids per mesh makes every batch an unbroken range and keeps the order of
    // the ids inside it. With 10 instances already present, ids of meshes 0, 2, 0 give mesh 0 at
    // 10 with count 2 and mesh 2 at 12 with count 1.
    for (int mesh = 0; mesh < meshCount; ++mesh) {
        MeshBatch batch{static_cast<Platform::PrimitiveMesh>(mesh), static_cast<int>(instances_.size()), 0};
        for (const std::uint32_t id : ids) {
            if (slots_[id].mesh == batch.mesh) {
                instances_.push_back(instanceOf(id));
                ++batch.count;
            }
        }
        if (batch.count > 0) {
            batches.push_back(batch);
        }
    }
}

void DrawList::appendParticles(Platform::Engine& engine) {
    particles_ = {Platform::PrimitiveMesh::Cube, static_cast<int>(instances_.size()), 0};
    for (const Platform::ParticleSystem* system :
         engine.service<Platform::EnabledList<Platform::ParticleSystem>>().items()) {
        if (!system->isActiveAndEnabled()) {
            continue;
        }
        for (const Platform::Particle& particle : system->particles()) {
            MeshInstance instance;
            // Scaled evenly and not turned, so the directions of the normals do not change and
            // normalMatrix is left at its default.
            instance.model = glm::scale(glm::translate(glm::mat4(1.0f), particle.position), glm::vec3(particle.size));
            instance.color = particle.color;
            instances_.push_back(instance);
        }
    }
    // Taken from the growth of the array, so it is 0 when no system has particles.
    particles_.count = static_cast<int>(instances_.size()) - particles_.first;
}

void DrawList::appendGroundShadows(const Platform::Camera& camera) {
    groundShadows_ = {Platform::PrimitiveMesh::Plane, static_cast<int>(instances_.size()), 0};
    // In the order they were enabled, as any frame before drew them.
    std::sort(shadowIds_.begin(), shadowIds_.end(),
              [&](std::uint32_t a, std::uint32_t b) { return index_->entry(a).order < index_->entry(b).order; });
    const Platform::Camera::Frustum view = camera.frustum();
    for (const std::uint32_t id : shadowIds_) {
        const auto& shadow = static_cast<const Platform::GroundShadow&>(*index_->entry(id).renderer);
        const Platform::GroundShadow::Footprint footprint = shadow.footprint();
        // Tested with a box of the radius around the footprint, since the shadow can lie well away
        // from the renderer that casts it.
        if (!footprint.shown || !view.intersects({footprint.point, glm::vec3(footprint.radius)})) {
            continue;
        }
        MeshInstance instance;
        const glm::mat4 place = glm::translate(glm::mat4(1.0f), footprint.point + footprint.normal * shadowLift);
        const glm::mat3 turn = facing(footprint.normal);
        // Read from right to left: scaled to the diameter, turned onto the normal, then moved to
        // the lifted point.
        instance.model = place * glm::mat4(turn) * glm::scale(glm::mat4(1.0f), glm::vec3(2.0f * footprint.radius));
        // The turn is a pure rotation, which is its own inverse transpose, so it serves for the
        // normals directly.
        instance.normalMatrix = turn;
        instance.color = {0.0f, 0.0f, 0.0f, footprint.opacity};
        instances_.push_back(instance);
    }
    groundShadows_.count = static_cast<int>(instances_.size()) - groundShadows_.first;
}

void DrawList::appendTranslucent() {
    // Far to near; between equals the one enabled first, so a frame draws like the last.
    std::sort(translucentShown_.begin(), translucentShown_.end(), [&](const Shown& a, const Shown& b) {
        if (a.distance != b.distance) {
            return a.distance > b.distance;
        }
        return index_->entry(a.id).order < index_->entry(b.id).order;
    });
    for (const Shown& shown : translucentShown_) {
        const Slot& slot = slots_[shown.id];
        // Blending needs the sorted order, so a batch grows only while neighbours share a mesh and
        // is not gathered as in appendByMesh. Cube, cube, plane, cube makes three batches with
        // counts 2, 1 and 1.
        if (translucent_.empty() || translucent_.back().mesh != slot.mesh) {
            translucent_.push_back({slot.mesh, static_cast<int>(instances_.size()), 0});
        }
        instances_.push_back(instanceOf(shown.id));
        ++translucent_.back().count;
    }
}

} // namespace Tessaro::App
