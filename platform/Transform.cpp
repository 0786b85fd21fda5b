/*
 * Keeps position, rotation and scale relative to the parent and derives world values from them.
 * The setters store a local value and mark the cached world matrix stale here and below; the
 * matrix is rebuilt only when next read, parents first. World setters convert into the parent's
 * space and then use the local ones. Rotation and scale are instead multiplied up the parent chain
 * on every call.
 */
#include "platform/Transform.h"

#include "platform/SceneObject.h"
#include "platform/serialization/TypeRegistry.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace Platform {

void Transform::describe(Serialization::TypeBuilder<Transform>& type) {
    type.abstractType();
}

namespace {
// One counter serves all transforms, so a version number is not handed out twice, even between
// different transforms.
std::uint64_t nextVersion() {
    static std::uint64_t version = 0;
    return ++version;
}
} // namespace

void Transform::markDirty() {
    // A dirty transform's descendants are dirty too (a clean child needs a clean parent), so the
    // walk stops at the first one already dirty.
    version_ = nextVersion();
    moved();
    if (dirty_) {
        return;
    }
    dirty_ = true;
    for (const auto& child : sceneObject().children()) {
        child->transform().markDirty();
    }
}

void Transform::setLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    markDirtyTree();
}

void Transform::setLocalRotation(const glm::quat& rotation) {
    localRotation_ = glm::normalize(rotation);
    markDirtyTree();
}

void Transform::setLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    markDirtyTree();
}

void Transform::markDirtyTree() {
    // Even when this transform is already dirty its subtree's versions must move on.
    if (dirty_) {
        version_ = nextVersion();
        moved();
        for (const auto& child : sceneObject().children()) {
            child->transform().markDirtyTree();
        }
    } else {
        markDirty();
    }
}

// Takes the first free slot, one whose watcher is null, and returns false when all are in use.
// Adding the same watcher twice uses two slots; watchTag() then reports the first, and
// removeWatcher() frees both.
bool Transform::addWatcher(Watcher& watcher, std::uint32_t tag) {
    for (Watch& watch : watches_) {
        if (!watch.watcher) {
            watch = {&watcher, tag};
            return true;
        }
    }
    return false;
}

void Transform::removeWatcher(const Watcher& watcher) {
    for (Watch& watch : watches_) {
        if (watch.watcher == &watcher) {
            watch = {};
        }
    }
}

std::optional<std::uint32_t> Transform::watchTag(const Watcher& watcher) const {
    for (const Watch& watch : watches_) {
        if (watch.watcher == &watcher) {
            return watch.tag;
        }
    }
    return std::nullopt;
}

bool Transform::hasWatcherRoom() const {
    for (const Watch& watch : watches_) {
        if (!watch.watcher) {
            return true;
        }
    }
    return false;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Applies right to left, scale first: with scale 2, a quarter turn about z and position
        // (5, 0, 0), the local point (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (5, 2, 0).
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        Transform* up = parent();
        // The call cleans the parent before this transform is marked clean, which keeps the rule
        // that markDirty() relies on to stop early.
        world_ = up ? up->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorldMatrix()[3]);
}

// Built from the local rotations because the world matrix also carries scale.
glm::quat Transform::rotation() const {
    glm::quat world = localRotation_;
    for (Transform* up = parent(); up; up = up->parent()) {
        world = up->localRotation_ * world;
    }
    return world;
}

// A plain product per axis. When a rotated child sits under unevenly scaled parents, the real
// result can include shear, which three numbers cannot express.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 world = localScale_;
    for (Transform* up = parent(); up; up = up->parent()) {
        world *= up->localScale_;
    }
    return world;
}

void Transform::setPosition(const glm::vec3& position) {
    Transform* up = parent();
    // Under a parent at (10, 0, 0) with scale 2, the world position (14, 0, 0) is stored as local
    // (2, 0, 0).
    setLocalPosition(up ? glm::vec3(glm::inverse(up->localToWorldMatrix()) * glm::vec4(position, 1.0f)) : position);
}

void Transform::setRotation(const glm::quat& rotation) {
    Transform* up = parent();
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    setLocalRotation(up ? glm::inverse(up->rotation()) * rotation : rotation);
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::transformVector(const glm::vec3& local) const {
    // The fourth component 0 leaves translation out, while rotation and scale still apply.
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 0.0f));
}

Transform* Transform::parent() const {
    SceneObject* up = sceneObject().parent();
    return up ? &up->transform() : nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    sceneObject().setParent(parent ? &parent->sceneObject() : nullptr, worldPositionStays);
}

std::size_t Transform::childCount() const {
    return sceneObject().childCount();
}

Transform& Transform::child(std::size_t index) const {
    return sceneObject().child(index).transform();
}

Transform& Transform::root() const {
    return sceneObject().root().transform();
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->parent()) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

// Rolls about z first, then pitches about x, then yaws about y; toEuler() depends on this order.
glm::quat Transform::fromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::toEuler(const glm::quat& rotation) {
    // Inverse of fromEuler: M = Ry * Rx * Rz. glm matrices are column-major: m[column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float m12 = m[2][1];
    float x, y, z;
    if (std::abs(m12) < 0.9999999f) {
        // In this order m12 is minus the sine of x, and the other entries used share a factor cos
        // x, which atan2 cancels. Near 90 degrees that factor vanishes, hence the separate branch.
        x = std::asin(-m12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: roll folds into yaw.
        x = m12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // Only one combined angle can be recovered here: pitch 90, yaw 30, roll 10 comes back as
        // yaw 20 and roll 0, and with pitch -90 as yaw 40.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float radians) {
        float degrees = glm::degrees(radians);
        degrees = std::fmod(degrees, 360.0f);
        if (degrees < 0) {
            degrees += 360.0f;
        }
        // Brings -90 to 270. A tiny negative angle plus 360 can round to exactly 360, so that
        // becomes 0 and results stay below 360.
        return degrees >= 360.0f ? 0.0f : degrees;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

} // namespace Platform
