#include "platform/rendering/Light.h"

#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/serialization/TypeRegistry.h"

namespace Platform {

void Light::describe(Serialization::TypeBuilder<Light>& type) {
    type.field("color", &Light::color).field("intensity", &Light::intensity).field("shadows", &Light::shadows);
}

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
