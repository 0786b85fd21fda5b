#pragma once

#include "elements/Bridge.h"
#include "elements/DeferredRequest.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/serialization/Describe.h"
#include "scripting/animation/VectorAnimation.h"

#include <glm/glm.hpp>

namespace Tessaro::Game {

// Turns its moving part between a crossable and an uncrossable rotation while sliding it between
// two local positions. A request against the current turn waits for it to end and then turns back.
class RotationBridge : public Bridge {
public:
    Platform::Ref<Platform::Transform> target;
    // Euler angles in degrees. From: the crossable rotation, To: the uncrossable one.
    Animation::VectorAnimation rotateUpAnimation;
    glm::vec3 downPosition{0.0f, 0.0f, 0.0f};
    glm::vec3 upPosition{0.0f, 0.0f, 0.125f};
    // Built before the first frame: down to up in the rotation's time.
    Animation::VectorAnimation moveBackAnimation;

    static void describe(Platform::Serialization::TypeBuilder<RotationBridge>& type);

    void toCrossable() override;
    void toUncrossable() override;

protected:
    void onStart() override;

private:
    void turn(bool up);
    void finishTurn(bool up);
    void pose(bool up);

    Platform::Connections animationListeners_;
    DeferredRequest pendingCrossable_;
    DeferredRequest pendingUncrossable_;
};

} // namespace Tessaro::Game
