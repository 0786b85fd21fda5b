/*
 * Registers the camera components with the type registry, each together with its base type.
 */
#include "player/camera/CameraRegistration.h"

#include "player/camera/CameraFitter.h"
#include "player/camera/CameraFocus.h"
#include "player/camera/CameraSystem.h"
#include "player/camera/SmoothFollow.h"
#include "player/camera/SmoothMoveable.h"

namespace Tessaro {

void registerCameraTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Camera;
    registry.component<SmoothFollow, BehaviourBase>();
    registry.component<SmoothMoveable, BehaviourBase>();
    registry.component<CameraFitter, BehaviourBase>();
    registry.component<CameraFocus, BehaviourBase>();
    // CameraSystem reaches BehaviourBase through this singleton template, so the template gets its
    // own entry, placed before the type that names it as base.
    registry.component<Varnel::Engine::ScriptSingleton<CameraSystem>, BehaviourBase>();
    registry.component<CameraSystem, Varnel::Engine::ScriptSingleton<CameraSystem>>();
}

} // namespace Tessaro
