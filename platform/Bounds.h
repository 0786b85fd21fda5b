/*
 * Derives corners and size on demand from the stored centre and half-size, which also makes the
 * overlap test one distance check per axis.
 */
#pragma once

#include <glm/glm.hpp>

namespace Platform {

// An axis-aligned box in world space, kept as centre and half-size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    // min must not exceed max on any axis, or contains() finds no point.
    static Bounds fromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    // Bounds inclusive.
    bool contains(const glm::vec3& point) const {
        const glm::vec3 lo = min();
        const glm::vec3 hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }
    bool intersects(const Bounds& other) const {
        // Centres 0 and 3 with extents 1 and 2 just touch, which counts.
        const glm::vec3 d = glm::abs(center - other.center);
        const glm::vec3 e = extents + other.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
};

} // namespace Platform
