#pragma once

#include "platform/rendering/Renderer.h"

#include <glm/glm.hpp>

namespace Platform {

// A soft round shadow straight below its object, on the first solid collider under it (triggers
// and the object's own colliders do not count). It tells the player where a character stands or
// will land, whichever way the sun shines: full size and darkness when the object's feet (its
// origin minus baseHeight) touch the ground, smaller and fainter the higher they are, gone at
// fadeHeight above it or with no ground below.
//
// Bad input: the fields are plain numbers, not checked; a radius, opacity or fade height of zero or
// less draws nothing.
class GroundShadow : public Renderer {
public:
    float radius = 0.55f;    // on the ground, world units
    float opacity = 0.5f;    // at its middle, on the ground
    float baseHeight = 0.5f; // from the object's origin down to its feet
    float fadeHeight = 4.0f; // above the ground at which the shadow has gone

    static void describe(Serialization::TypeBuilder<GroundShadow>& type);

    // Where the shadow falls this frame, looked up in the physics when asked (so headless runs never
    // pay for it). No ground, or too high above it: not shown.
    struct Footprint {
        bool shown = false;
        glm::vec3 point{0.0f};  // on the ground, below the origin
        glm::vec3 normal{0.0f}; // of the ground there
        float height = 0.0f;    // of the feet above the ground
        float radius = 0.0f;
        float opacity = 0.0f;
    };
    Footprint footprint() const;

    // The column the shadow can fall in, below the object.
    Bounds bounds() const override;
};

} // namespace Platform
