#pragma once

#include "platform/Event.h"

#include <glm/glm.hpp>

namespace Tessaro {

// The facet of a piece that shoots fireables (a cannon's barrel, a ground enemy's mouth).
class IShooter {
public:
    virtual ~IShooter() = default;
    virtual Platform::SceneEvent<>& OnShoot() = 0;
    virtual void shoot(const glm::vec3& direction, float velocity) = 0;
};

} // namespace Tessaro
