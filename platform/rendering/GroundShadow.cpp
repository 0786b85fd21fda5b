/*
 * Finds where a blob shadow lands by casting rays straight down from the object, passing through
 * its own colliders until something else is hit. The height of the feet above that hit then sets
 * how small and faint the shadow is. Nothing is cached: each call to footprint reads the physics
 * world afresh, while bounds uses only the fields and the transform's position.
 */
#include "platform/rendering/GroundShadow.h"

#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/serialization/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// Enough for a character of a few colliders standing on a floor.
constexpr int maxOwnHits = 8;
// Added to each own hit so that the next ray starts beyond that surface instead of meeting it
// again at distance zero.
constexpr float skin = 1e-3f;

} // namespace

void GroundShadow::describe(Serialization::TypeBuilder<GroundShadow>& type) {
    type.field("radius", &GroundShadow::radius)
        .field("opacity", &GroundShadow::opacity)
        .field("baseHeight", &GroundShadow::baseHeight)
        .field("fadeHeight", &GroundShadow::fadeHeight);
}

GroundShadow::Footprint GroundShadow::footprint() const {
    Footprint found;
    PhysicsWorld* physics = PhysicsWorld::find();
    // Written as negated comparisons so that a NaN setting also ends here.
    if (!physics || !(radius > 0.0f) || !(opacity > 0.0f) || !(fadeHeight > 0.0f)) {
        return found;
    }
    const glm::vec3 origin = transform().position();
    const float reach = std::max(baseHeight, 0.0f) + fadeHeight;
    const SceneObject& self = sceneObject().root();
    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    float travelled = 0.0f;
    for (int i = 0; i < maxOwnHits && travelled < reach; ++i) {
        const glm::vec3 from = origin + down * travelled;
        const RaycastHit hit = physics->raycast(from, down, reach - travelled, PhysicsWorld::DefaultLayers, true);
        if (!hit) {
            return found;
        }
        // Compared by root, so a collider anywhere in the same hierarchy counts as its own.
        if (&hit.collider->sceneObject().root() == &self) {
            // Its own feet: look on from just past them.
            travelled += hit.distance + skin;
            continue;
        }
        const float distance = travelled + hit.distance;
        found.height = std::max(distance - baseHeight, 0.0f);
        const float faded = std::min(found.height / fadeHeight, 1.0f);
        if (faded >= 1.0f) {
            return found;
        }
        found.shown = true;
        found.point = origin + down * distance;
        found.normal = hit.normal;
        found.radius = radius * (1.0f - 0.5f * faded);
        // With the default fields and the origin 2.5 above the ground, height is 2 and faded 0.5:
        // radius 0.4125, opacity 0.125.
        found.opacity = opacity * (1.0f - faded) * (1.0f - faded);
        return found;
    }
    return found;
}

Bounds GroundShadow::bounds() const {
    const glm::vec3 origin = transform().position();
    const float reach = std::max(baseHeight, 0.0f) + std::max(fadeHeight, 0.0f);
    const float r = std::max(radius, 0.0f);
    return {origin - glm::vec3(0.0f, 0.5f * reach, 0.0f), glm::vec3(r, 0.5f * reach, r)};
}

} // namespace Platform
