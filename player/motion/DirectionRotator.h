#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace Tessaro::Move {

// Turns its object so that the side named frontDirection faces a direction.
class DirectionRotator : public BehaviourBase {
public:
    glm::vec3 frontDirection{0.0f, 0.0f, -1.0f};

    static void describe(Platform::Serialization::TypeBuilder<DirectionRotator>& type);

    // A zero or non-finite direction turns nothing (said once in the log).
    void rotate(const glm::vec3& direction);

    // The shortest-arc rotation turning `from` into `to`; between opposite horizontal directions it
    // turns about the vertical. None when either is zero or not finite.
    static std::optional<glm::quat> fromToRotation(const glm::vec3& from, const glm::vec3& to);
    // Sets the object's absolute rotation to fromToRotation(from, to); false (with a log line
    // naming the component) when there is none.
    static bool face(BehaviourBase& turned, const glm::vec3& from, const glm::vec3& to);
};

} // namespace Tessaro::Move
