#pragma once

#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/serialization/Describe.h"
#include "player/motion/DirectionableBase.h"

#include <glm/glm.hpp>

namespace Tessaro::Move {

// A settable direction that turns its own object, from the rotation it has facing initialDirection.
class TransformDirectionable : public DirectionableBase {
public:
    glm::vec3 initialDirection{0.0f, 0.0f, -1.0f};
    Platform::Ref<Platform::Transform> targetRotationTransform; // kept for the scene
    glm::vec3 direction{0.0f};

    static void describe(Platform::Serialization::TypeBuilder<TransformDirectionable>& type);

    glm::vec3 Direction() override { return direction; }
    // A zero or non-finite direction changes nothing and fires nothing.
    void setDirection(const glm::vec3& value) override;

protected:
    void onCreate() override { direction = initialDirection; }
};

} // namespace Tessaro::Move
