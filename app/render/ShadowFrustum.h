#pragma once

#include "platform/Bounds.h"

#include <glm/glm.hpp>

#include <array>

namespace Tessaro::App {

// The orthographic view of a directional light that a shadow map is drawn with. Its square covers
// a sphere around the focus box; the sphere's radius goes up in coarse steps and its centre snaps
// to whole texels of a grid fixed in world space, so shadow edges stand still while the camera
// moves and only jump when the focus changes size by a step.
struct ShadowFrustum {
    glm::mat4 viewProjection{1.0f}; // world to the light's clip space
    float texelSize = 0.0f;         // world units one texel of the map covers

    // focus: what must receive shadows; casters: everything that may cast them (the depth range
    // reaches back to the farthest of them towards the light).
    static ShadowFrustum fit(const glm::vec3& lightDirection, const Platform::Bounds& focus,
                             const Platform::Bounds& casters, int mapSize);

    // The region whose casters can shade the focus on the map fitted to it: the column over the
    // focus box towards the light, within the map's square, as far as the map's far side (four
    // sides and the far plane, facing in, as the camera's frustum planes do).
    static std::array<glm::vec4, 5> casterRegion(const glm::vec3& lightDirection, const Platform::Bounds& focus,
                                                 int mapSize);

    // World to shadow-map coordinates: x, y in [0, 1] across the map and z the depth in [0, 1].
    glm::mat4 textureMatrix() const;
};

} // namespace Tessaro::App
