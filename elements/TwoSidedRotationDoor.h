#pragma once

#include "elements/DeferredRequest.h"
#include "elements/Door.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/serialization/Describe.h"
#include "scripting/animation/FloatAnimation.h"

namespace Tessaro::Game {

// Two wings turning the opposite ways about the vertical axis: the right wing shows the
// animation's angle, the left wing its negation. A request against the current motion waits for
// the motion to end and then reverses it.
class TwoSidedRotationDoor : public Door {
public:
    // From: the right wing's closed yaw, To: its open yaw, in degrees.
    Animation::FloatAnimation yRotationRightDoorOpen;
    Platform::Ref<Platform::SceneObject> rightDoor;
    Platform::Ref<Platform::SceneObject> leftDoor;

    static void describe(Platform::Serialization::TypeBuilder<TwoSidedRotationDoor>& type);

    void open() override;
    void close() override;

protected:
    void onStart() override;

private:
    void poseWings(float rightAngle);
    void onMotionStarted();
    void onMotionEnded();

    Platform::Connections animationListeners_;
    DeferredRequest pendingOpen_;
    DeferredRequest pendingClose_;
};

} // namespace Tessaro::Game
