#pragma once

#include "platform/Event.h"
#include "player/motion/IDirectioned.h"

#include <glm/glm.hpp>

namespace Tessaro::Move {

// A direction that can be set as well as read; setting it turns the object to face it (a fired
// piece's model).
class IDirectionable : public virtual IDirectioned {
public:
    virtual Platform::SceneEvent<>& OnDirectionChanged() = 0;
    virtual void setDirection(const glm::vec3& direction) = 0;
};

} // namespace Tessaro::Move
