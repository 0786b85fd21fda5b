#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Bounds.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/rendering/Camera.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>

#include <optional>

namespace Tessaro::Camera {

// Fits the rendering camera to the level's camera area, so that the whole area shows on a screen of
// any shape, clear of the bands the head-up display takes. The camera keeps its rotation (scene
// set-up); its field of view and its place relative to this object (the rig) are worked out at
// start and again whenever the camera's pixel size changes, for the rig standing at the area's
// centre. An area larger than maxUnitsAcross allows is shown through a window of it instead, which
// a CameraFocus slides towards the character.
//
// Bad input: a field of view outside (0, 180) degrees, a maxUnitsAcross that is not above 0, a
// negative rim or padding that leaves no room is refused with one log line and the camera stays as the scene set it
// up; so it does without an area or a camera.
class CameraFitter : public BehaviourBase {
public:
    // Unset: the area of the AreaRestrictor on this object.
    Platform::Ref<Platform::SceneObject> area;
    // Unset: the camera on this object, else the first one below it.
    Platform::Ref<Platform::Camera> camera;
    // Degrees across the screen's shorter side, so the view keeps its perspective in any shape.
    float fieldOfView = 20.0f;
    // World units at most across the screen's shorter side (at the middle of the view): past that
    // the blocks grow too small to read, and the view shows a window of the area.
    float maxUnitsAcross = 20.0f;
    // Left, bottom, right, top, in canvas units of a screen of referenceResolution, scaled to the
    // screen as the level's canvases are (half by width, half by height): the whole area stays
    // edgePadding inside the screen's edges, and its inside (all but its rim, the walls) stays clear
    // of the head-up display's bands, hudPadding from the edges.
    glm::vec4 edgePadding{16.0f, 16.0f, 16.0f, 16.0f};
    glm::vec4 hudPadding{16.0f, 84.0f, 16.0f, 16.0f};
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    // World units of the area's sides (across and along the ground) that may lie under the
    // head-up display: a level's walls.
    float rim = 1.0f;

    static void describe(Platform::Serialization::TypeBuilder<CameraFitter>& type);

    // What the fitted view shows when this object stands at the area's centre: the area's box and
    // the half-size of the window of it in view (the area's own on every axis that fits).
    struct Framing {
        Platform::Bounds area;
        glm::vec3 windowExtents{0.0f};
        // How far the window may move from the centre on each axis without leaving the area.
        glm::vec3 slack() const { return area.extents - windowExtents; }
    };
    // The framing for the camera's current pixel size, fitted first when that changed; none while
    // there is nothing to fit.
    const std::optional<Framing>& framing();
    // Fits now.
    void fit();

    // The union of the area's collider boxes; none without an area or colliders.
    std::optional<Platform::Bounds> areaBounds() const;

protected:
    void onStart() override;
    void onLateFrame() override;

private:
    Platform::Camera* findCamera();
    // Canvas units in pixels on a screen of this size.
    glm::vec4 pixels(const glm::vec4& padding, glm::vec2 screen) const;

    std::optional<Framing> framing_;
    glm::vec2 fittedFor_{0.0f};
    bool warned_ = false;
};

} // namespace Tessaro::Camera
