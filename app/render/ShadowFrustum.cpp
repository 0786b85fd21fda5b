#include "app/render/ShadowFrustum.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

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

// The light's view of a focus: the square's centre in light space, snapped, and its half size.
struct Placement {
    glm::mat4 view;
    float radius;
    float texel;
    glm::vec3 centre;
};

Placement place(const glm::vec3& lightDirection, const Platform::Bounds& focus, int mapSize) {
    Placement at;
    at.view = lightRotation(glm::normalize(lightDirection));
    at.radius = steppedRadius(glm::length(focus.extents));
    at.texel = 2.0f * at.radius / static_cast<float>(mapSize);
    at.centre = glm::vec3(at.view * glm::vec4(focus.center, 1.0f));
    at.centre.x = std::floor(at.centre.x / at.texel) * at.texel;
    at.centre.y = std::floor(at.centre.y / at.texel) * at.texel;
    return at;
}

} // namespace

std::array<glm::vec4, 5> ShadowFrustum::casterRegion(const glm::vec3& lightDirection, const Platform::Bounds& focus,
                                                     int mapSize) {
    const Placement at = place(lightDirection, focus, mapSize);
    const float margin = at.texel * 4.0f;
    const float reach = at.radius + margin;
    // A shadow falls along the light, so only casters over the focus box as the light sees it (its
    // corners' extent across the map) can darken it; and none beyond the map's square or far side.
    glm::vec2 low(at.centre.x - reach, at.centre.y - reach);
    glm::vec2 high(at.centre.x + reach, at.centre.y + reach);
    glm::vec2 boxLow(std::numeric_limits<float>::max());
    glm::vec2 boxHigh(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 offset((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        const glm::vec2 point(at.view * glm::vec4(focus.center + offset * focus.extents, 1.0f));
        boxLow = glm::min(boxLow, point);
        boxHigh = glm::max(boxHigh, point);
    }
    low = glm::max(low, boxLow - margin);
    high = glm::min(high, boxHigh + margin);
    // Planes in light space, then to world space: a plane p meets view * x where transpose(view) * p
    // meets x.
    const std::array<glm::vec4, 5> inLight{glm::vec4(1, 0, 0, -low.x), glm::vec4(-1, 0, 0, high.x),
                                           glm::vec4(0, 1, 0, -low.y), glm::vec4(0, -1, 0, high.y),
                                           glm::vec4(0, 0, -1, at.centre.z + reach)};
    std::array<glm::vec4, 5> out{};
    for (std::size_t i = 0; i < inLight.size(); ++i) {
        out[i] = glm::transpose(at.view) * inLight[i];
    }
    return out;
}

ShadowFrustum ShadowFrustum::fit(const glm::vec3& lightDirection, const Platform::Bounds& focus,
                                 const Platform::Bounds& casters, int mapSize) {
    const Placement at = place(lightDirection, focus, mapSize);
    const glm::mat4& view = at.view;
    const float radius = at.radius;
    const float texel = at.texel;
    const glm::vec3 centre = at.centre;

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
