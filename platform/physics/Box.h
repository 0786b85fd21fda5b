#pragma once

#include "platform/Bounds.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace Platform {

// An axis-aligned world box as the physics works with it: corners, not centre and half-size, so that
// a face sits at one stored number and flush placement is a single subtraction.
struct Box {
    // Rounding in transforms leaves flush boxes a few ulps apart or inside each other. Gaps and
    // overlaps up to this much (a tenth of a millimetre in block units) count as touching; nothing
    // is ever placed by it, so it adds no skin and no drift.
    static constexpr float Tolerance = 1e-4f;

    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    static Box of(const Bounds& bounds) { return {bounds.min(), bounds.max()}; }
    Bounds bounds() const { return Bounds::fromMinMax(min, max); }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }

    bool finite() const {
        for (int axis = 0; axis < 3; ++axis) {
            if (!std::isfinite(min[axis]) || !std::isfinite(max[axis])) {
                return false;
            }
        }
        return true;
    }
    Box translated(const glm::vec3& offset) const { return {min + offset, max + offset}; }
    Box translated(int axis, float distance) const {
        Box moved = *this;
        moved.min[axis] += distance;
        moved.max[axis] += distance;
        return moved;
    }
    Box expanded(float margin) const { return {min - glm::vec3(margin), max + glm::vec3(margin)}; }
    Box expanded(const glm::vec3& margin) const { return {min - margin, max + margin}; }
    Box merged(const Box& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
    // The box flattened to a slab of twice the tolerance about height y: where to look for the boxes
    // resting on its top (y its top) or for what it rests on (y its bottom).
    Box slabAt(float y) const {
        Box slab = *this;
        slab.min.y = y - Tolerance;
        slab.max.y = y + Tolerance;
        return slab;
    }

    // Length of the common part on one axis; negative for the gap between boxes apart.
    static float overlap(const Box& a, const Box& b, int axis) {
        return std::min(a.max[axis], b.max[axis]) - std::max(a.min[axis], b.min[axis]);
    }
    // Overlapping by more than the tolerance: the test that decides blocking, so that boxes which
    // only touch on this axis (a floor under a sliding box, a neighbouring block) never block.
    static bool overlapsStrictly(const Box& a, const Box& b, int axis) { return overlap(a, b, axis) > Tolerance; }
    // The upper box sits on the lower one: its bottom face on the other's top face, overlapping it
    // strictly across (a box beside a ledge, meeting it only at an edge, does not rest on it). What
    // rides along on a moving body and what a character stands on are both found by it.
    static bool restsOn(const Box& upper, const Box& lower) {
        return std::abs(upper.min.y - lower.max.y) <= Tolerance && overlapsStrictly(upper, lower, 0) &&
               overlapsStrictly(upper, lower, 2);
    }
    // Touching or overlapping on every axis.
    static bool touches(const Box& a, const Box& b) {
        for (int axis = 0; axis < 3; ++axis) {
            if (overlap(a, b, axis) < -Tolerance) {
                return false;
            }
        }
        return true;
    }
};

} // namespace Platform
