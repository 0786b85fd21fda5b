#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"
#include "player/motion/IDirectioned.h"

#include <glm/glm.hpp>

namespace Tessaro::Move {

// A direction set in the scene and only read.
class Directioned : public BehaviourBase, public virtual IDirectioned {
public:
    glm::vec3 direction{0.0f};

    static void describe(Platform::Serialization::TypeBuilder<Directioned>& type);

    glm::vec3 Direction() override { return direction; }
};

} // namespace Tessaro::Move
