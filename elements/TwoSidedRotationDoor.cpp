#include "elements/TwoSidedRotationDoor.h"

#include "library/tools/CommonTools.h"
#include "platform/Errors.h"
#include "platform/Transform.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void TwoSidedRotationDoor::describe(Platform::Serialization::TypeBuilder<TwoSidedRotationDoor>& type) {
    type.field("yRotationRightDoorOpen", &TwoSidedRotationDoor::yRotationRightDoorOpen)
        .field("rightDoor", &TwoSidedRotationDoor::rightDoor)
        .field("leftDoor", &TwoSidedRotationDoor::leftDoor);
}

void TwoSidedRotationDoor::onStart() {
    Door::onStart();
    using Varnel::Tools::CommonTools;
    for (const auto* wing : {&rightDoor, &leftDoor}) {
        if (!wing->isAlive()) {
            CommonTools::throwException<Platform::MissingReferenceException>(
                *this, std::string(wing == &rightDoor ? "rightDoor" : "leftDoor") + " is required but is missing");
        }
    }
    animationListeners_ +=
        yRotationRightDoorOpen.OnValueChanged().addListener(*this, [this](float angle) { poseWings(angle); });
    animationListeners_ += yRotationRightDoorOpen.OnAnimationStart().addListener(*this, [this] { onMotionStarted(); });
    animationListeners_ += yRotationRightDoorOpen.OnAnimationEnd().addListener(*this, [this] { onMotionEnded(); });

    switch (State()) {
    case DoorStates::CLOSED:
        poseWings(yRotationRightDoorOpen.From());
        break;
    case DoorStates::OPEN:
        poseWings(yRotationRightDoorOpen.To());
        break;
    default:
        CommonTools::throwException<Platform::ArgumentException>(*this, "Initial state can't be " +
                                                                            DoorStatesExtension::getName(State()));
    }
}

// The latest request wins, and a waiting one lasts only until it is answered: asking the opposite
// drops it, and so does getting there another way (a listener of closed opening the door at once),
// or it would act on some later motion that nobody asked to reverse.
void TwoSidedRotationDoor::open() {
    pendingClose_.cancel();
    if (State() != DoorStates::CLOSING) {
        pendingOpen_.cancel();
    }
    switch (State()) {
    case DoorStates::CLOSED:
        yRotationRightDoorOpen.start(*this);
        break;
    case DoorStates::CLOSING:
        pendingOpen_.request(
            *this, [this] { open(); }, [this] { return State() == DoorStates::CLOSED; });
        break;
    default:
        break;
    }
}

void TwoSidedRotationDoor::close() {
    pendingOpen_.cancel();
    if (State() != DoorStates::OPENING) {
        pendingClose_.cancel();
    }
    switch (State()) {
    case DoorStates::OPEN:
        yRotationRightDoorOpen.startReversed(*this);
        break;
    case DoorStates::OPENING:
        pendingClose_.request(
            *this, [this] { close(); }, [this] { return State() == DoorStates::OPEN; });
        break;
    default:
        break;
    }
}

void TwoSidedRotationDoor::poseWings(float rightAngle) {
    if (Platform::SceneObject* wing = rightDoor.get()) {
        wing->transform().setLocalRotation(Platform::Transform::fromEuler({0.0f, rightAngle, 0.0f}));
    }
    if (Platform::SceneObject* wing = leftDoor.get()) {
        wing->transform().setLocalRotation(Platform::Transform::fromEuler({0.0f, -rightAngle, 0.0f}));
    }
}

void TwoSidedRotationDoor::onMotionStarted() {
    if (State() == DoorStates::CLOSED) {
        setState(DoorStates::OPENING);
        OnStartOpening().invoke();
    } else {
        setState(DoorStates::CLOSING);
        OnStartClosing().invoke();
    }
}

void TwoSidedRotationDoor::onMotionEnded() {
    // The animation's last value falls a little short of its end: the wings are put exactly there,
    // so an open door leaves the whole doorway free and a closed one meets in the middle.
    if (State() == DoorStates::OPENING) {
        poseWings(yRotationRightDoorOpen.To());
        setState(DoorStates::OPEN);
        OnOpened().invoke();
    } else {
        poseWings(yRotationRightDoorOpen.From());
        setState(DoorStates::CLOSED);
        OnClosed().invoke();
    }
}

} // namespace Tessaro::Game
