/*
 * Derives three sky colours from one background colour, clamped to 0..1, with a strength that
 * scales both changes.
 */
#include "app/render/SkyGradient.h"

#include <algorithm>

namespace Tessaro::App {

namespace {

constexpr float deepening = 0.2f;
constexpr float paling = 0.45f;

} // namespace

SkyGradient SkyGradient::of(const glm::vec4& background, float strength) {
    const glm::vec3 colour = glm::clamp(glm::vec3(background), glm::vec3(0.0f), glm::vec3(1.0f));
    const float g = strength > 0.0f ? std::min(strength, 1.0f) : 0.0f; // NaN too gives the flat colour
    const float brightest = std::max({colour.x, colour.y, colour.z});
    SkyGradient sky;
    sky.middle = colour;
    sky.top = colour * (1.0f - deepening * g);
    // At strength 1 a grey of 0.5 gives top 0.5 * 0.8 = 0.4 and bottom 0.5 + 0.5 * 0.225 = 0.6125.
    sky.bottom = glm::mix(colour, glm::vec3(1.0f), paling * g * brightest);
    return sky;
}

} // namespace Tessaro::App
