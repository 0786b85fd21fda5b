/*
 * Turns a camera's transform, lens settings and viewport into matrices, and uses them to convert
 * between screen and world and to cull boxes. The pixel rectangle gives the projection its aspect
 * ratio and the conversions their offset and scale, so all follow the current screen size. Nothing
 * is cached: each call works from the present values.
 */
#include "platform/rendering/Camera.h"

#include "platform/EnabledList.h"
#include "platform/Engine.h"
#include "platform/rendering/Screen.h"
#include "platform/serialization/TypeRegistry.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Platform {

void Camera::describe(Serialization::TypeBuilder<Camera>& type) {
    type.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("viewport", &Camera::viewport)
        .field("eventMask", &Camera::eventMask)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("backgroundGradient", &Camera::backgroundGradient);
}

Camera* Camera::main() {
    Camera* first = nullptr;
    // The first active camera tagged MainCamera wins at once; without one, the first active camera
    // in list order is used, or null if there is none.
    for (Camera* camera : engine().service<EnabledList<Camera>>().items()) {
        if (!camera->isActiveAndEnabled()) {
            continue;
        }
        if (camera->sceneObject().compareTag("MainCamera")) {
            return camera;
        }
        if (!first) {
            first = camera;
        }
    }
    return first;
}

glm::vec4 Camera::pixelRect() const {
    // The viewport is in fractions of the screen: (0.5, 0, 0.5, 1) on 1920×1080 gives x 960, y 0,
    // width 960, height 1080.
    const glm::vec2 size = Screen::size();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z * size.x, viewport.w * size.y};
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const glm::vec3 eye = t.position();
    // Left-handed: +X right, +Y up, +Z forward.
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix() const {
    const glm::vec4 rect = pixelRect();
    // A viewport without height gets aspect 1 instead of a division by zero.
    const float aspect = rect.w > 0 ? rect.z / rect.w : 1.0f;
    // This variant maps depth to -1..1, which the near and far points in screenPointToRay and the
    // near plane in frustum rely on.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Ray Camera::screenPointToRay(const glm::vec2& screenPoint) const {
    const glm::vec4 rect = pixelRect();
    // Maps the rectangle to -1..1: with x 960 and width 960, a screen x of 1440 gives 0, the
    // middle.
    const glm::vec2 ndc((screenPoint.x - rect.x) / rect.z * 2.0f - 1.0f,
                        (screenPoint.y - rect.y) / rect.w * 2.0f - 1.0f);
    const glm::mat4 inverse = glm::inverse(projectionMatrix() * viewMatrix());
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    // Unprojected points are homogeneous and become world positions only after division by w.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    const glm::vec3 origin = transform().position();
    // The ray starts at the eye, not on the near plane, so it also covers the space in front of
    // that plane.
    return {origin, glm::normalize(glm::vec3(farPoint) - glm::vec3(nearPoint))};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 clip = projectionMatrix() * viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 rect = pixelRect();
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // Depth is the distance along the view direction, not the projected depth, and is negative
    // behind the camera.
    const float depth = glm::dot(world - transform().position(), transform().forward());
    return {rect.x + (ndc.x + 1.0f) * 0.5f * rect.z, rect.y + (ndc.y + 1.0f) * 0.5f * rect.w, depth};
}

Camera::Frustum Camera::frustum() const {
    // Planes of the view volume from the combined matrix.
    const glm::mat4 m = glm::transpose(projectionMatrix() * viewMatrix());
    // After the transpose, m[i] is a row of the matrix. A point is inside when -w <= x, y, z <= w,
    // so each sum or difference with row 3 is a plane with its positive side inwards. The planes
    // are not normalised, which is enough for the sign test in intersects.
    return {{m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]}};
}

bool Camera::Frustum::intersects(const Bounds& bounds) const {
    // A box is outside when it lies wholly behind one of the planes.
    for (const glm::vec4& plane : planes) {
        const glm::vec3 normal(plane);
        // The box's reach along the normal. With normal (1, 0, 0), w 0 and extent 2, a centre at x
        // = -3 gives -1, outside; at -2 it gives 0 and still counts. A box near a corner can pass
        // every plane without being in view, so true means only that it may be visible.
        const float radius = glm::dot(bounds.extents, glm::abs(normal));
        if (glm::dot(normal, bounds.center) + plane.w + radius < 0) {
            return false;
        }
    }
    return true;
}

void Camera::joinPasses(Engine& engine, bool joined) {
    EnabledList<Camera>& cameras = engine.service<EnabledList<Camera>>();
    // This is the list that main searches, so a camera that has left it can no longer be found
    // there.
    joined ? cameras.add(*this) : cameras.remove(*this);
}

} // namespace Platform
