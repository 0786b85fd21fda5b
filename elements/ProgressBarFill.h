#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>

namespace Tessaro::Game {

// A bar in the world made of a scaled box: setProgress shortens the fill along its local X from
// its right end, keeping its left end in place. Wired to a slider's value change, it draws the
// slider where no canvas does.
class ProgressBarFill : public BehaviourBase {
public:
    Platform::Ref<Platform::Transform> fill;

    static void describe(Platform::Serialization::TypeBuilder<ProgressBarFill>& type);

    // fraction from 0 (empty) to 1 (the fill as the scene made it); values beyond are held there.
    void setProgress(float fraction);

private:
    bool measured_ = false;
    glm::vec3 fullScale_{1.0f};
    glm::vec3 fullPosition_{0.0f};
};

} // namespace Tessaro::Game
