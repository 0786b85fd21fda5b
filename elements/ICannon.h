#pragma once

#include "elements/ILevelElement.h"
#include "platform/Event.h"

#include <glm/glm.hpp>

namespace Tessaro {

// A piece that shoots along its direction when asked.
class ICannon : public virtual ILevelElement {
public:
    virtual Platform::SceneEvent<>& OnShoot() = 0;
    virtual glm::vec3 Direction() = 0;
    virtual void shoot() = 0;
};

} // namespace Tessaro
