#include "elements/RotationBridge.h"

#include "library/engine/EngineTools.h"
#include "library/tools/CommonTools.h"
#include "platform/Errors.h"
#include "platform/serialization/TypeRegistry.h"

#include <fmt/format.h>

#include <memory>

namespace Tessaro::Game {

void RotationBridge::describe(Platform::Serialization::TypeBuilder<RotationBridge>& type) {
    type.field("target", &RotationBridge::target)
        .field("rotateUpAnimation", &RotationBridge::rotateUpAnimation)
        .field("downPosition", &RotationBridge::downPosition)
        .field("upPosition", &RotationBridge::upPosition)
        .field("moveBackAnimation", &RotationBridge::moveBackAnimation);
}

void RotationBridge::onStart() {
    Bridge::onStart();
    if (!target.isAlive()) {
        Varnel::Tools::CommonTools::throwException<Platform::MissingReferenceException>(
            *this, "target is required but is missing");
    }
    moveBackAnimation = Animation::VectorAnimation::linear(downPosition, upPosition, rotateUpAnimation.Time());
    animationListeners_ += moveBackAnimation.OnValueChanged().addListener(*this, [this](const glm::vec3& position) {
        if (Platform::Transform* moving = target.get()) {
            moving->setLocalPosition(position);
        }
    });
    // The bridge alone turns its part: listeners the scene gave the rotation are dropped.
    rotateUpAnimation.onValueChanged = std::make_unique<Animation::VectorAnimation::ValueChangedEvent>();
    animationListeners_ += rotateUpAnimation.OnValueChanged().addListener(*this, [this](const glm::vec3& degrees) {
        if (Platform::Transform* moving = target.get()) {
            moving->setLocalRotation(Platform::Transform::fromEuler(degrees));
        }
    });
    // A value reported after the turn was put exactly in place (the animations may end a frame after
    // the bridge's own timer) is corrected at their ends.
    for (auto* animation : {&rotateUpAnimation, &moveBackAnimation}) {
        animationListeners_ += animation->OnAnimationEnd().addListener(*this, [this] {
            if (State() == BridgeStates::CROSSABLE || State() == BridgeStates::UNCROSSABLE) {
                pose(State() == BridgeStates::UNCROSSABLE);
            }
        });
    }

    switch (State()) {
    case BridgeStates::CROSSABLE:
        pose(false);
        break;
    case BridgeStates::UNCROSSABLE:
        pose(true);
        break;
    default:
        throw Platform::InvalidOperationException(fmt::format("Initial State can only be {0} and {1} but not {2}",
                                                              BridgeStatesExtension::getName(BridgeStates::UNCROSSABLE),
                                                              BridgeStatesExtension::getName(BridgeStates::CROSSABLE),
                                                              BridgeStatesExtension::getName(State())));
    }
}

// The latest request wins, and a waiting one lasts only until it is answered: asking the opposite
// drops it, and so does getting there another way, or it would turn back some later motion that
// nobody asked to reverse.
void RotationBridge::toCrossable() {
    pendingUncrossable_.cancel();
    if (State() != BridgeStates::TO_UNCROSSABLE) {
        pendingCrossable_.cancel();
    }
    switch (State()) {
    case BridgeStates::TO_UNCROSSABLE:
        pendingCrossable_.request(
            *this, [this] { toCrossable(); }, [this] { return State() == BridgeStates::UNCROSSABLE; });
        break;
    case BridgeStates::UNCROSSABLE:
        turn(false);
        break;
    default:
        break;
    }
}

void RotationBridge::toUncrossable() {
    pendingCrossable_.cancel();
    if (State() != BridgeStates::TO_CROSSABLE) {
        pendingUncrossable_.cancel();
    }
    switch (State()) {
    case BridgeStates::TO_CROSSABLE:
        pendingUncrossable_.request(
            *this, [this] { toUncrossable(); }, [this] { return State() == BridgeStates::CROSSABLE; });
        break;
    case BridgeStates::CROSSABLE:
        turn(true);
        break;
    default:
        break;
    }
}

void RotationBridge::turn(bool up) {
    // The end of a turn is timed on this component: an inactive or disabled bridge would start a
    // turn it never ends, so it stays as it is.
    if (!isActiveAndEnabled()) {
        return;
    }
    if (up) {
        setState(BridgeStates::TO_UNCROSSABLE);
        OnStartToUncrossable().invoke();
        rotateUpAnimation.start(*this);
        moveBackAnimation.start(*this);
    } else {
        setState(BridgeStates::TO_CROSSABLE);
        OnStartToCrossable().invoke();
        rotateUpAnimation.startReversed(*this);
        moveBackAnimation.startReversed(*this);
    }
    Varnel::Engine::EngineTools::executeAfter(
        *this, [this, up] { finishTurn(up); }, rotateUpAnimation.Time());
}

void RotationBridge::finishTurn(bool up) {
    // The animations stop a little short of their ends; the walking surface must be exactly flat.
    pose(up);
    if (up) {
        setState(BridgeStates::UNCROSSABLE);
        OnUncrossable().invoke();
    } else {
        setState(BridgeStates::CROSSABLE);
        OnCrossable().invoke();
    }
}

void RotationBridge::pose(bool up) {
    if (Platform::Transform* moving = target.get()) {
        moving->setLocalRotation(
            Platform::Transform::fromEuler(up ? rotateUpAnimation.To() : rotateUpAnimation.From()));
        moving->setLocalPosition(up ? upPosition : downPosition);
    }
}

} // namespace Tessaro::Game
