#include "app/render/DrawList.h"

#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/rendering/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Tessaro::App {

namespace {

constexpr float casterAlpha = 0.5f;
constexpr int meshCount = 5;
constexpr float faceGrid = 1024.0f;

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

std::int64_t onGrid(float value) {
    return std::llround(static_cast<double>(value) * faceGrid);
}

} // namespace

std::size_t DrawList::FaceKeyHash::operator()(const FaceKey& key) const {
    std::size_t hash = 0;
    for (const std::int64_t value : key.values) {
        hash = hash * 1000003u ^ std::hash<std::int64_t>()(value);
    }
    return hash;
}

void DrawList::build(Platform::Engine& engine, const Platform::Camera& camera) {
    instances_.clear();
    casters_.clear();
    opaque_.clear();
    translucent_.clear();
    collect(engine, camera);
    hideSharedFaces();
    appendByMesh(casters_, [](const Entry& entry) { return entry.caster; });
    appendByMesh(opaque_, [](const Entry& entry) { return entry.visible && entry.instance.color.w >= 1.0f; });
    appendParticles(engine);
    appendTranslucent();
}

void DrawList::collect(Platform::Engine& engine, const Platform::Camera& camera) {
    entries_.clear();
    visibleCount_ = 0;
    bool anyCaster = false;
    const glm::vec3 eye = camera.transform().position();
    const Platform::Camera::Frustum view = camera.frustum();
    for (Platform::MeshRenderer* renderer : engine.findObjectsOfType<Platform::MeshRenderer>()) {
        if (!renderer->isActiveAndEnabled()) {
            continue;
        }
        const glm::mat4& model = renderer->transform().localToWorldMatrix();
        Entry entry{renderer->mesh(),
                    {model, glm::transpose(glm::inverse(glm::mat3(model))), renderer->color(), 0.0f},
                    renderer->bounds(),
                    0.0f,
                    false,
                    false};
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
        entries_.push_back(entry);
    }
}

void DrawList::hideSharedFaces() {
    faces_.clear();
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        Entry& entry = entries_[index];
        if (entry.mesh != Platform::PrimitiveMesh::Cube || entry.instance.color.w < 1.0f) {
            continue;
        }
        std::array<int, 3> worldAxis{};
        bool aligned = true;
        for (int local = 0; local < 3 && aligned; ++local) {
            worldAxis[local] = worldAxisOf(glm::vec3(entry.instance.model[local]));
            aligned = worldAxis[local] >= 0;
        }
        if (!aligned) {
            continue;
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
            const FaceKey key{{axis, onGrid(faceCentre.x), onGrid(faceCentre.y), onGrid(faceCentre.z), onGrid(half[u]),
                               onGrid(half[v])}};
            const Face face{index, localFace, sign > 0.0f};
            const auto [found, added] = faces_.try_emplace(key, face);
            if (!added && found->second.positive != face.positive) {
                Entry& other = entries_[found->second.entry];
                other.instance.hiddenFaces += static_cast<float>(1 << found->second.localFace);
                entry.instance.hiddenFaces += static_cast<float>(1 << localFace);
                faces_.erase(found); // a third cube in the same place changes nothing
            }
        }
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

void DrawList::appendTranslucent() {
    translucentOrder_.clear();
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        if (entries_[index].visible && entries_[index].instance.color.w < 1.0f) {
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
