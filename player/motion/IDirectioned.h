#pragma once

#include <glm/glm.hpp>

namespace Tessaro::Move {

// A direction that can be read: a cannon's aim.
class IDirectioned {
public:
    virtual ~IDirectioned() = default;
    virtual glm::vec3 Direction() = 0;
};

} // namespace Tessaro::Move
