#pragma once

#include "platform/Bounds.h"
#include "platform/Component.h"
#include "platform/Layers.h"
#include "platform/Ray.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>

namespace Platform {

// A perspective view from its object's transform, looking along the object's forward (+Z). The
// viewport is a fraction of the screen (x, y, width, height from the bottom-left).
//
// Bad input: the settings are plain fields, checked neither when a scene file sets them nor at run
// time. A field of view of 0, a near plane of 0 or at the far one, or a viewport without width or
// height gives pointer rays that are not finite, which hit nothing; a near plane below 0 sees
// nothing at all.
class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
    // Layers pointer rays from this camera can hit.
    std::uint32_t eventMask = Layers::AllLayers;
    glm::vec4 backgroundColor{0.53f, 0.73f, 0.89f, 1.0f};
    // The sky behind the scene runs from a deeper shade of the background at the top of the view to a
    // paler one at the bottom, the background itself halfway: 1 is the game's gentle gradient, 0 one
    // flat colour. A black background stays black.
    float backgroundGradient = 1.0f;

    static void describe(Serialization::TypeBuilder<Camera>& type);

    // The first active, enabled camera tagged "MainCamera", else the first active, enabled camera
    // (in the order they were enabled).
    static Camera* main();

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    // Pixels of the screen this camera draws into.
    glm::vec4 pixelRect() const;

    // The ray from the camera through a screen point (pixels, bottom-left origin).
    Ray screenPointToRay(const glm::vec2& screenPoint) const;
    // Screen pixels (x, y) and the distance in front of the camera (z; negative behind it).
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    // Whether a world box is at least partly inside the view volume.
    bool isVisible(const Bounds& bounds) const { return frustum().intersects(bounds); }

    // The six planes of the view volume, for testing many boxes against one view.
    struct Frustum {
        std::array<glm::vec4, 6> planes;
        bool intersects(const Bounds& bounds) const;
    };
    Frustum frustum() const;

protected:
    // Cameras join the engine's list of them, so that nothing need search the scenes for one.
    void joinPasses(Engine& engine, bool joined) final;
};

} // namespace Platform
