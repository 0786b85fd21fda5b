#include "platform/rendering/Light.h"

#include "platform/Engine.h"
#include "platform/Transform.h"

namespace Platform {

Light* Light::main() {
    for (Light* light : engine().findObjectsOfType<Light>()) {
        if (light->isActiveAndEnabled()) {
            return light;
        }
    }
    return nullptr;
}

glm::vec3 Light::direction() const {
    return glm::normalize(transform().forward());
}

} // namespace Platform
