#pragma once

#include "platform/Component.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>

namespace Platform {

// The scene's sun: a directional light shining along its object's forward (+Z), with parallel rays,
// so only the rotation of the object matters.
class Light : public Component {
public:
    glm::vec4 color{1.0f}; // alpha unused
    float intensity = 1.0f;
    bool shadows = true;

    static void describe(Serialization::TypeBuilder<Light>& type);

    // From above, a little from the left and from behind the usual camera: the light of a scene
    // that has none.
    static inline const glm::vec3 defaultDirection = glm::normalize(glm::vec3(0.4f, -1.0f, 0.6f));

    // The first active, enabled light (in the order they were enabled), or null.
    static Light* main();

    glm::vec3 direction() const;

protected:
    void joinPasses(Engine& engine, bool joined) final;
};

} // namespace Platform
