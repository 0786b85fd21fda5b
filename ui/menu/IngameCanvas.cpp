/*
 * Aligns a canvas with the camera rig at start and hands it the rig's camera.
 */
#include "ui/menu/IngameCanvas.h"

#include "platform/Transform.h"
#include "platform/rendering/Camera.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "player/camera/CameraSystem.h"

namespace Tessaro::UI {

void IngameCanvas::describe(Platform::Serialization::TypeBuilder<IngameCanvas>&) {}

void IngameCanvas::onStart() {
    // Asking for the rig would make one in a scene that has none.
    if (!Camera::CameraSystem::Exists()) {
        return;
    }
    Platform::SceneObject& rig = Camera::CameraSystem::Instance().sceneObject();
    // The rotation is copied, not aimed at the rig, so where the canvas stands makes no
    // difference.
    transform().setRotation(rig.transform().rotation());
    Platform::Canvas* canvas = sceneObject().getComponent<Platform::Canvas>();
    Platform::Camera* camera = rig.getComponentInChildren<Platform::Camera>();
    // If either is missing, the rotation set above still holds.
    if (canvas && camera) {
        canvas->setWorldCamera(camera);
    }
}

} // namespace Tessaro::UI
