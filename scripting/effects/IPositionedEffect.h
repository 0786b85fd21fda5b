#pragma once

#include "scripting/effects/IEffect.h"

#include <glm/glm.hpp>

namespace Tessaro::Effects {

// An effect that can be placed at a point before it plays.
class IPositionedEffect : public virtual IEffect {
public:
    virtual void setEffectPosition(const glm::vec3& position) = 0;
};

} // namespace Tessaro::Effects
