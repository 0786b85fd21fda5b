/*
 * Builds the camera and input path that pointer tests need and hands back pointers to the two
 * parts they drive. The engine owns both, so the result must not be used after it.
 */
#include "support/PointerScene.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/rendering/Screen.h"
#include "player/input/GlobalInputTrigger.h"

namespace TestSupport {

PointerScene PointerScene::build(Platform::Engine& engine) {
    Platform::Screen::setSize({640, 360});
    engine.addSystem<Platform::PhysicsWorld>();
    PointerScene made;
    made.pointer = &engine.addSystem<Platform::PointerInput>();
    Platform::SceneObject& rig = engine.createObject("camera");
    rig.setTag("MainCamera");
    rig.transform().setPosition({0, 15, -6});
    rig.transform().setEulerAngles({60, 0, 0});
    made.camera = &rig.addComponent<Platform::Camera>();
    made.camera->eventMask = Platform::Layers::maskOf(Platform::Layers::UI);
    // Called for its effect; the returned instance is not needed here.
    Tessaro::Input::GlobalInputTrigger::Instance();
    return made;
}

} // namespace TestSupport
