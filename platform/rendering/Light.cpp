/*
 * Keeps each enabled light in its engine's list of lights, so that looking up the sun walks that
 * list and not the scenes. Joining and leaving go through joinPasses; main and direction only
 * read.
 */
#include "platform/rendering/Light.h"

#include "platform/EnabledList.h"
#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/serialization/TypeRegistry.h"

namespace Platform {

void Light::describe(Serialization::TypeBuilder<Light>& type) {
    type.field("color", &Light::color).field("intensity", &Light::intensity).field("shadows", &Light::shadows);
}

Light* Light::main() {
    for (Light* light : engine().service<EnabledList<Light>>().items()) {
        // Being listed is not enough: one that is not active and enabled is passed over.
        if (light->isActiveAndEnabled()) {
            return light;
        }
    }
    return nullptr;
}

void Light::joinPasses(Engine& engine, bool joined) {
    EnabledList<Light>& lights = engine.service<EnabledList<Light>>();
    joined ? lights.add(*this) : lights.remove(*this);
}

glm::vec3 Light::direction() const {
    return glm::normalize(transform().forward());
}

} // namespace Platform
