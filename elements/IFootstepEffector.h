#pragma once

#include <glm/glm.hpp>

namespace Tessaro::Game {

// Something that shows a step where a foot touched the ground.
class IFootstepEffector {
public:
    virtual ~IFootstepEffector() = default;
    virtual void playFootStepEffect(glm::vec3 footPosition) = 0;
};

} // namespace Tessaro::Game
