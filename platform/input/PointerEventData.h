#pragma once

#include "platform/Ref.h"
#include "platform/SceneObject.h"

#include <glm/glm.hpp>

namespace Platform {

class Camera;

// What a pointer ray met: the object and the world point, or nothing.
struct PointerRaycastResult {
    Ref<SceneObject> sceneObject;
    glm::vec3 worldPosition{0.0f};
    glm::vec3 worldNormal{0.0f};
    float distance = 0.0f;
    bool isValid() const { return sceneObject.isAlive(); }
};

// One pointer (a mouse or a finger) during a press, as drag and click hooks receive it.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};      // screen pixels, bottom-left origin
    glm::vec2 delta{0.0f};         // since the last event of this pointer
    glm::vec2 pressPosition{0.0f}; // where the press began
    double pressTime = 0.0;        // unscaled seconds since start-up
    PointerRaycastResult pointerPressRaycast;
    PointerRaycastResult pointerCurrentRaycast;
    Ref<Camera> pressEventCamera;
    Ref<SceneObject> pointerPress; // the object that took the press
    bool dragging = false;
};

} // namespace Platform
