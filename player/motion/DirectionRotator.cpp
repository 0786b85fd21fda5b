/*
 * Turns an object so that a chosen side of it faces a given direction. rotate hands its front
 * direction to face, which asks fromToRotation for a rotation and applies it, or logs a warning
 * and leaves the object alone. The last two are static, so other components can turn themselves
 * the same way.
 */
#include "player/motion/DirectionRotator.h"

#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/serialization/TypeRegistry.h"
#include "player/move/Motion.h"

#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace Tessaro::Move {

void DirectionRotator::describe(Platform::Serialization::TypeBuilder<DirectionRotator>& type) {
    type.field("frontDirection", &DirectionRotator::frontDirection).operation("rotate", &DirectionRotator::rotate);
}

void DirectionRotator::rotate(const glm::vec3& direction) {
    face(*this, frontDirection, direction);
}

std::optional<glm::quat> DirectionRotator::fromToRotation(const glm::vec3& from, const glm::vec3& to) {
    // Checked first, because a NaN compares unequal to zero and could slip past the zero test
    // below.
    for (int axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(from[axis]) || !std::isfinite(to[axis])) {
            return std::nullopt;
        }
    }
    const glm::vec3 a = Motion::normalizedOrZero(from);
    const glm::vec3 b = Motion::normalizedOrZero(to);
    if (a == glm::vec3(0.0f) || b == glm::vec3(0.0f)) {
        return std::nullopt;
    }
    // glm::rotation expects unit vectors, hence the normalising above.
    return glm::rotation(a, b);
}

bool DirectionRotator::face(BehaviourBase& turned, const glm::vec3& from, const glm::vec3& to) {
    const std::optional<glm::quat> rotation = fromToRotation(from, to);
    if (!rotation) {
        Platform::Log::warn("{}: cannot face the direction ({}, {}, {}); it keeps its rotation", turned.toString(),
                            to.x, to.y, to.z);
        return false;
    }
    // Replaces the old rotation instead of adding to it, so repeating a call does not turn the
    // object further.
    turned.transform().setRotation(*rotation);
    return true;
}

} // namespace Tessaro::Move
