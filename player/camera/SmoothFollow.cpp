#include "player/camera/SmoothFollow.h"

#include "platform/Engine.h"

#include <algorithm>

namespace Tessaro::Camera {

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
