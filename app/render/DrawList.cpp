#include "app/render/DrawList.h"

#include "app/render/GridKey.h"

#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/GroundShadow.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Tessaro::App {

namespace {

constexpr float casterAlpha = 0.5f;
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
        if (std::abs(glm::length(glm::vec3(model[local])) - 1.0f) > 1e-4f) {
            return false;
        }
    }
    return true;
}

std::uint64_t identityOf(const Platform::Object& object) {
    return static_cast<std::uint64_t>(object.slot()) << 32 | object.generation();
}

bool isOpaque(const glm::vec4& color) {
    return color.w >= 1.0f;
}

// Turns the plane's up (+Y) onto the normal (a disc does not mind which way round).
glm::mat3 facing(const glm::vec3& normal) {
    const glm::vec3 up = glm::normalize(normal);
    const glm::vec3 helper = std::abs(up.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 x = glm::normalize(glm::cross(helper, up));
    return {x, up, glm::cross(x, up)};
}

} // namespace

std::size_t DrawList::FaceKeyHash::operator()(const FaceKey& key) const {
    return hashOnGrid(key.values);
}

void DrawList::build(Platform::Engine& engine, const Platform::Camera& camera) {
    instances_.clear();
    casters_.clear();
    opaque_.clear();
    translucent_.clear();
    if (!collect(engine, camera)) {
        bake();
    }
    hideMovingFaces();
    appendByMesh(casters_, [](const Entry& entry) { return entry.caster; });
    appendByMesh(opaque_, [](const Entry& entry) { return entry.visible && isOpaque(entry.instance.color); });
    appendParticles(engine);
    appendGroundShadows(camera);
    appendTranslucent();
}

bool DrawList::collect(Platform::Engine& engine, const Platform::Camera& camera) {
    entries_.clear();
    shadows_.clear();
    bool holds = true;
    // One walk finds both kinds of renderer.
    for (Platform::Renderer* renderer : engine.findObjectsOfType<Platform::Renderer>()) {
        if (!renderer->isActiveAndEnabled()) {
            continue;
        }
        if (const auto* mesh = dynamic_cast<const Platform::MeshRenderer*>(renderer)) {
            holds = addEntry(*mesh) && holds;
        } else if (auto* shadow = dynamic_cast<Platform::GroundShadow*>(renderer)) {
            shadows_.push_back(shadow);
        }
    }
    holds = holds && entries_.size() == baked_.size();

    visibleCount_ = 0;
    bool anyCaster = false;
    const glm::vec3 eye = camera.transform().position();
    const Platform::Camera::Frustum view = camera.frustum();
    for (Entry& entry : entries_) {
        entry.distance = glm::length(entry.bounds.center - eye);
        entry.caster = entry.instance.color.w >= casterAlpha;
        entry.visible = view.intersects(entry.bounds);
        if (entry.caster) {
            casterBounds_ = anyCaster ? merged(casterBounds_, entry.bounds) : entry.bounds;
            anyCaster = true;
        }
        if (entry.visible) {
            visibleBounds_ = visibleCount_ > 0 ? merged(visibleBounds_, entry.bounds) : entry.bounds;
            ++visibleCount_;
        }
    }
    return holds;
}

DrawList::Entry DrawList::freshEntry(const Platform::MeshRenderer& renderer) {
    const Platform::Transform& transform = renderer.transform();
    const glm::mat4& model = transform.localToWorldMatrix();
    Entry entry{renderer.mesh(),
                {model, glm::transpose(glm::inverse(glm::mat3(model))), renderer.color(), 0.0f, glm::vec2(0.0f)},
                renderer.bounds(),
                identityOf(renderer),
                transform.version(),
                0.0f,
                false,
                false,
                false,
                false,
                false};
    entry.aligned = entry.mesh == Platform::PrimitiveMesh::Cube && isAligned(model);
    return entry;
}

// The entry of one renderer, from the bake when it is the one baked at this place and unchanged;
// false when the bake no longer holds.
bool DrawList::addEntry(const Platform::MeshRenderer& renderer) {
    const std::size_t index = entries_.size();
    const std::uint64_t identity = identityOf(renderer);
    const Entry* before = index < baked_.size() && baked_[index].identity == identity ? &baked_[index] : nullptr;
    if (before && before->version == renderer.transform().version() && before->mesh == renderer.mesh()) {
        entries_.push_back(*before);
        Entry& entry = entries_.back();
        entry.instance.color = renderer.color();
        // A baked block that turns see-through, or a resting shape that turns opaque, changes the bake.
        return entry.shaded == (entry.aligned && isOpaque(entry.instance.color) && !entry.moved);
    }
    entries_.push_back(freshEntry(renderer));
    if (!before || before->mesh != renderer.mesh()) {
        return false;
    }
    moved_.insert(identity);
    entries_.back().moved = true;
    return !before->shaded;
}

void DrawList::bake() {
    // The order changed with the set, so what moved is found by identity.
    std::unordered_map<std::uint64_t, std::uint64_t> versions;
    versions.reserve(baked_.size());
    for (const Entry& entry : baked_) {
        versions.emplace(entry.identity, entry.version);
    }
    std::unordered_set<std::uint64_t> moved;
    for (Entry& entry : entries_) {
        const auto found = versions.find(entry.identity);
        entry.moved = moved_.contains(entry.identity) || (found != versions.end() && found->second != entry.version);
        if (entry.moved) {
            moved.insert(entry.identity); // the gone ones are forgotten
        }
        entry.shaded = entry.aligned && isOpaque(entry.instance.color) && !entry.moved;
        entry.instance.hiddenFaces = 0.0f;
        entry.instance.occlusion = glm::vec2(0.0f);
    }
    moved_ = std::move(moved);

    faces_.clear();
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        if (!entries_[index].shaded) {
            continue;
        }
        forEachFace(index, [&](const FaceKey& key, const Face& face) {
            const auto [found, added] = faces_.try_emplace(key, face);
            if (!added && found->second.positive != face.positive) {
                hideFace(found->second, face);
                faces_.erase(found); // a third cube in the same place changes nothing
            }
        });
    }
    occlude();
    baked_ = entries_;
    ++bakes_;
}

void DrawList::occlude() {
    occlusion_.clear();
    for (const Entry& entry : entries_) {
        if (entry.shaded && isUnitBlock(entry.instance.model)) {
            occlusion_.addBlock(glm::vec3(entry.instance.model[3]));
        }
    }
    for (Entry& entry : entries_) {
        if (entry.shaded && isUnitBlock(entry.instance.model)) {
            entry.instance.occlusion = occlusion_.packedLevels(entry.instance.model);
        }
    }
}

// The six faces of an aligned cube, as keys in world space.
template <class Visit>
void DrawList::forEachFace(std::size_t index, Visit visit) const {
    const Entry& entry = entries_[index];
    std::array<int, 3> worldAxis{};
    for (int local = 0; local < 3; ++local) {
        worldAxis[local] = worldAxisOf(glm::vec3(entry.instance.model[local]));
    }
    const glm::vec3 centre = entry.bounds.center;
    const glm::vec3 half = entry.bounds.extents;
    for (int localFace = 0; localFace < 6; ++localFace) {
        const int local = localFace / 2;
        const int axis = worldAxis[local];
        const float sign = (localFace % 2 == 1) == (entry.instance.model[local][axis] > 0.0f) ? 1.0f : -1.0f;
        glm::vec3 faceCentre = centre;
        faceCentre[axis] += sign * half[axis];
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        const FaceKey key{
            {axis, onGrid(faceCentre.x), onGrid(faceCentre.y), onGrid(faceCentre.z), onGrid(half[u]), onGrid(half[v])}};
        visit(key, Face{index, localFace, sign > 0.0f});
    }
}

void DrawList::hideFace(const Face& a, const Face& b) {
    for (const Face& face : {a, b}) {
        float& hidden = entries_[face.entry].instance.hiddenFaces;
        const int bits = static_cast<int>(hidden) | 1 << face.localFace;
        hidden = static_cast<float>(bits);
    }
}

void DrawList::hideMovingFaces() {
    movingFaces_.clear();
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        const Entry& entry = entries_[index];
        if (entry.shaded || !entry.aligned || !isOpaque(entry.instance.color)) {
            continue;
        }
        forEachFace(index, [&](const FaceKey& key, const Face& face) {
            if (const auto still = faces_.find(key); still != faces_.end() && still->second.positive != face.positive) {
                hideFace(still->second, face);
                return;
            }
            const auto [found, added] = movingFaces_.try_emplace(key, face);
            if (!added && found->second.positive != face.positive) {
                hideFace(found->second, face);
                movingFaces_.erase(found);
            }
        });
    }
}

template <class Keep>
void DrawList::appendByMesh(std::vector<MeshBatch>& batches, Keep keep) {
    for (int mesh = 0; mesh < meshCount; ++mesh) {
        MeshBatch batch{static_cast<Platform::PrimitiveMesh>(mesh), static_cast<int>(instances_.size()), 0};
        for (const Entry& entry : entries_) {
            if (entry.mesh == batch.mesh && keep(entry)) {
                instances_.push_back(entry.instance);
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
    for (Platform::ParticleSystem* system : engine.findObjectsOfType<Platform::ParticleSystem>()) {
        if (!system->isActiveAndEnabled()) {
            continue;
        }
        for (const Platform::Particle& particle : system->particles()) {
            MeshInstance instance;
            instance.model = glm::scale(glm::translate(glm::mat4(1.0f), particle.position), glm::vec3(particle.size));
            instance.color = particle.color;
            instances_.push_back(instance);
        }
    }
    particles_.count = static_cast<int>(instances_.size()) - particles_.first;
}

void DrawList::appendGroundShadows(const Platform::Camera& camera) {
    groundShadows_ = {Platform::PrimitiveMesh::Plane, static_cast<int>(instances_.size()), 0};
    const Platform::Camera::Frustum view = camera.frustum();
    for (const Platform::GroundShadow* shadow : shadows_) {
        const Platform::GroundShadow::Footprint footprint = shadow->footprint();
        if (!footprint.shown || !view.intersects({footprint.point, glm::vec3(footprint.radius)})) {
            continue;
        }
        MeshInstance instance;
        const glm::mat4 place = glm::translate(glm::mat4(1.0f), footprint.point + footprint.normal * shadowLift);
        const glm::mat3 turn = facing(footprint.normal);
        instance.model = place * glm::mat4(turn) * glm::scale(glm::mat4(1.0f), glm::vec3(2.0f * footprint.radius));
        instance.normalMatrix = turn;
        instance.color = {0.0f, 0.0f, 0.0f, footprint.opacity};
        instances_.push_back(instance);
    }
    groundShadows_.count = static_cast<int>(instances_.size()) - groundShadows_.first;
}

void DrawList::appendTranslucent() {
    translucentOrder_.clear();
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        if (entries_[index].visible && !isOpaque(entries_[index].instance.color)) {
            translucentOrder_.push_back(index);
        }
    }
    // Far to near; the stable sort keeps scene order between equals, so a frame draws like the last.
    std::stable_sort(translucentOrder_.begin(), translucentOrder_.end(),
                     [&](std::size_t a, std::size_t b) { return entries_[a].distance > entries_[b].distance; });
    for (const std::size_t index : translucentOrder_) {
        const Entry& entry = entries_[index];
        if (translucent_.empty() || translucent_.back().mesh != entry.mesh) {
            translucent_.push_back({entry.mesh, static_cast<int>(instances_.size()), 0});
        }
        instances_.push_back(entry.instance);
        ++translucent_.back().count;
    }
}

} // namespace Tessaro::App
