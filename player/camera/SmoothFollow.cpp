#include "player/camera/SmoothFollow.h"

#include "library/engine/Tags.h"
#include "platform/Engine.h"
#include "platform/serialization/TypeRegistry.h"

#include <algorithm>

namespace Tessaro::Camera {

namespace {

// Scene events cannot pass an object, so they name the one to follow by its tag. Without an active
// object of that tag the target stays as it was.
void setTargetByTag(SmoothFollow& follow, Varnel::Engine::Tags tag) {
    if (Platform::SceneObject* found = Platform::engine().findWithTag(Varnel::Engine::TagsExtension::getName(tag))) {
        follow.setTarget(found->transform());
    }
}

} // namespace

void SmoothFollow::describe(Platform::Serialization::TypeBuilder<SmoothFollow>& type) {
    type.field("target", &SmoothFollow::target)
        .field("damping", &SmoothFollow::damping)
        .field("targetPosition", &SmoothFollow::targetPosition)
        .operation("setTarget", &setTargetByTag);
}

float SmoothFollow::blendWeight(float frameTime, float damping) {
    return std::min(frameTime * damping, 1.0f);
}

void SmoothFollow::onFrame() {
    const Platform::Transform* followed = target.get();
    if (!followed) {
        return;
    }
    targetPosition = followed->position();
    const float weight = blendWeight(Platform::engine().time().deltaTime(), damping);
    transform().setPosition(glm::mix(transform().position(), targetPosition, weight));
}

} // namespace Tessaro::Camera
