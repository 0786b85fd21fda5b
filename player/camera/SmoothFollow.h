#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>

namespace Tessaro::Camera {

// Glides its object after a target transform each frame, closing frame time × damping of the
// remaining distance (all of it once that reaches 1).
class SmoothFollow : public BehaviourBase {
public:
    Platform::Ref<Platform::Transform> target;
    float damping = 5.0f;
    // The target's position as last seen.
    glm::vec3 targetPosition{0.0f};

    static void describe(Platform::Serialization::TypeBuilder<SmoothFollow>& type);

    void setTarget(Platform::Transform& transform) { target = transform; }
    glm::vec3 getTargetPosition() const { return targetPosition; }
    // Set and not destroyed.
    bool hasTarget() const { return target.isAlive(); }

    // The blend weight of one frame, clamped to at most 1.
    static float blendWeight(float frameTime, float damping);

protected:
    void onFrame() override;
};

} // namespace Tessaro::Camera
