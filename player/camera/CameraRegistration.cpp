#include "player/camera/CameraRegistration.h"

#include "library/engine/Tags.h"
#include "platform/Engine.h"
#include "player/AreaRestrictor.h"
#include "player/camera/CameraSystem.h"
#include "player/camera/SmoothFollow.h"
#include "player/camera/SmoothMoveable.h"

namespace Tessaro {

namespace {

// Scene events cannot pass an object, so they name the one to follow by its tag. Without an active
// object of that tag the target stays as it was.
void setTargetByTag(Camera::SmoothFollow& follow, Varnel::Engine::Tags tag) {
    if (Platform::SceneObject* found = Platform::engine().findWithTag(Varnel::Engine::TagsExtension::getName(tag))) {
        follow.setTarget(found->transform());
    }
}

} // namespace

void registerCameraTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Camera;
    registry.component<SmoothFollow, BehaviourBase>()
        .field("target", &SmoothFollow::target)
        .field("damping", &SmoothFollow::damping)
        .field("targetPosition", &SmoothFollow::targetPosition)
        .operation("setTarget", &setTargetByTag);
    registry.component<SmoothMoveable, BehaviourBase>()
        .field("x", &SmoothMoveable::x)
        .field("y", &SmoothMoveable::y)
        .field("z", &SmoothMoveable::z)
        .field("damping", &SmoothMoveable::damping)
        .field("targetPosition", &SmoothMoveable::targetPosition)
        .operation("moveTo", &SmoothMoveable::moveTo)
        .operation("moveDelta", &SmoothMoveable::moveDelta);
    registry.component<Varnel::Engine::ScriptSingleton<CameraSystem>, BehaviourBase>().abstractType();
    registry.component<CameraSystem, Varnel::Engine::ScriptSingleton<CameraSystem>>()
        .field("dragAmplifier", &CameraSystem::dragAmplifier)
        .field("smoothFollow", &CameraSystem::smoothFollow)
        .field("smoothMoveable", &CameraSystem::smoothMoveable)
        .field("areaRestrictor", &CameraSystem::areaRestrictor);
}

} // namespace Tessaro
