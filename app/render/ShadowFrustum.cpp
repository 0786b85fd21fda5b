#include "app/render/ShadowFrustum.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Tessaro::App {

namespace {

// Radii on a ladder of quarter octaves (about 19% apart).
float steppedRadius(float radius) {
    const float steps = std::ceil(std::log2(std::max(radius, 0.25f)) * 4.0f);
    return std::exp2(steps / 4.0f);
}

// A rotation only: with no translation in the view, snapping in light space snaps in world space.
glm::mat4 lightRotation(const glm::vec3& direction) {
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::lookAtLH(glm::vec3(0.0f), direction, up);
}

} // namespace

ShadowFrustum ShadowFrustum::fit(const glm::vec3& lightDirection, const Platform::Bounds& focus,
                                 const Platform::Bounds& casters, int mapSize) {
    const glm::mat4 view = lightRotation(glm::normalize(lightDirection));
    const float radius = steppedRadius(glm::length(focus.extents));
    const float texel = 2.0f * radius / static_cast<float>(mapSize);
    glm::vec3 centre = glm::vec3(view * glm::vec4(focus.center, 1.0f));
    centre.x = std::floor(centre.x / texel) * texel;
    centre.y = std::floor(centre.y / texel) * texel;

    // Depth: from the caster nearest the light to the far side of the focus sphere.
    float nearest = centre.z - radius;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 offset((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        const glm::vec4 point = view * glm::vec4(casters.center + offset * casters.extents, 1.0f);
        nearest = std::min(nearest, point.z);
    }
    const float margin = texel * 4.0f;
    const glm::mat4 projection = glm::orthoLH_NO(centre.x - radius, centre.x + radius, centre.y - radius,
                                                 centre.y + radius, nearest - margin, centre.z + radius + margin);
    return {projection * view, texel};
}

glm::mat4 ShadowFrustum::textureMatrix() const {
    // Clip space [-1, 1] to [0, 1] on every axis.
    const glm::mat4 toUnit =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return toUnit * viewProjection;
}

} // namespace Tessaro::App
