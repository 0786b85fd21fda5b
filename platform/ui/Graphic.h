#pragma once

#include "platform/Component.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>

namespace Platform {

// Something a canvas draws in its object's rectangle. A raycast target also takes pointer presses
// there, for itself or for the control above it, so nothing behind it gets them.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    static void describe(Serialization::TypeBuilder<Graphic>& type);

protected:
    Graphic() = default;
};

} // namespace Platform
