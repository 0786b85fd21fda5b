#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>

namespace Tessaro::Camera {

// Glides its object to a target position each frame, as SmoothFollow does; only the axes whose
// flag is set take part in moves.
class SmoothMoveable : public BehaviourBase {
public:
    bool x = true;
    bool y = true;
    bool z = true;
    float damping = 5.0f;
    glm::vec3 targetPosition{0.0f};

    static void describe(Platform::Serialization::TypeBuilder<SmoothMoveable>& type);

    // The target becomes the current position plus the delta on the free axes.
    void moveDelta(glm::vec3 delta);
    // The target becomes the given point; locked axes keep the current position.
    void moveTo(glm::vec3 target);
    glm::vec3 getTargetPosition() const { return targetPosition; }

protected:
    void onFrame() override;
};

} // namespace Tessaro::Camera
