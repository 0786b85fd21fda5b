#include "elements/ElevatorOneDimension.h"

#include "library/engine/EngineTools.h"
#include "library/engine/VectorExtension.h"
#include "library/tools/CommonTools.h"
#include "platform/Errors.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

using Varnel::Engine::Dimensions;
using Varnel::Engine::DimensionsExtension;

void ElevatorOneDimension::describe(Platform::Serialization::TypeBuilder<ElevatorOneDimension>& type) {
    type.field("elevationHigh", &ElevatorOneDimension::elevationHigh)
        .field("elevationSpeed", &ElevatorOneDimension::elevationSpeed)
        .field("dimension", &ElevatorOneDimension::dimension);
}

void ElevatorOneDimension::onCreate() {
    ElevatorBase::onCreate();
    using Varnel::Tools::CommonTools;
    // NONE and W are refused by the lookup itself; the diagonal is no axis either.
    const glm::vec3 unit = DimensionsExtension::getUnitVector3(dimension, true);
    if (dimension == Dimensions::ALL) {
        CommonTools::throwException<Platform::ArgumentException>(*this, "dimension must be X, Y or Z, not ALL");
    }
    elevationVector = unit * elevationHigh;
    if (!(elevationSpeed > 0.0f)) {
        CommonTools::throwException<Platform::ArgumentException>(*this, "elevationSpeed must be greater than 0");
    }
    const glm::vec3 position = requireRigidbody().position();
    sunkenPosition = State() == ElevatorStates::RAISED ? position - elevationVector : position;
    requireResting();
    ready_ = true;
}

float ElevatorOneDimension::coordinate(const glm::vec3& position) const {
    return Varnel::Engine::VectorExtension::getHighestAbsComponent(
        position * DimensionsExtension::getUnitVector3(dimension, true));
}

void ElevatorOneDimension::raise() {
    if (interrupt(ElevatorStates::SINKING, ElevatorStates::SUNKEN)) {
        moveTo(ElevatorStates::RAISING, ElevatorStates::RAISED, RaisedPosition());
    }
}

void ElevatorOneDimension::sink() {
    if (interrupt(ElevatorStates::RAISING, ElevatorStates::RAISED)) {
        moveTo(ElevatorStates::SINKING, ElevatorStates::SUNKEN, sunkenPosition);
    }
}

bool ElevatorOneDimension::interrupt(ElevatorStates moving, ElevatorStates end) {
    // Already there or on the way: the request asks for nothing new.
    if (State() != moving && State() != end) {
        return false;
    }
    // A piece that failed its checks reported so at creation; it stays where it is.
    if (!ready_ || !Rigidbody()) {
        return false;
    }
    animation.stop();
    completion_.stop();
    if (State() == moving) {
        // Set first, so that a listener asking for a motion sees where the elevator stands.
        setState(end);
        fireEnd(end);
        return State() == end;
    }
    return true;
}

void ElevatorOneDimension::moveTo(ElevatorStates motion, ElevatorStates end, const glm::vec3& target) {
    Platform::RigidBody& body = *Rigidbody();
    setState(motion);
    (motion == ElevatorStates::RAISING ? OnRaiseStart() : OnSinkStart()).invoke();
    if (State() != motion) {
        return; // a listener of the start event has asked for something else already
    }
    const glm::vec3 current = body.position();
    const float duration = glm::length(target - current) / elevationSpeed;
    if (!(duration > 0.0f)) {
        finish(end, target); // already there
        return;
    }
    animation = Animation::FloatAnimation::easeInOut(coordinate(current), coordinate(target), duration);
    animationListener_ = animation.OnValueChanged().addListener(*this, [this](float value) {
        if (Platform::RigidBody* moved = Rigidbody()) {
            moved->movePosition(sunkenPosition + DimensionsExtension::getUnitVector3(dimension, true) *
                                                     (value - coordinate(sunkenPosition)));
        }
    });
    animation.start(*this);
    completion_ = Varnel::Engine::EngineTools::executeAfter(
        *this, [this, end, target] { finish(end, target); }, duration);
}

void ElevatorOneDimension::finish(ElevatorStates end, const glm::vec3& target) {
    // The animation's last frame falls a little short of its end: the elevator is put exactly
    // there, so its top lines up with the floor it arrives at.
    animation.stop();
    if (Platform::RigidBody* body = Rigidbody()) {
        body->movePosition(target);
    }
    setState(end);
    fireEnd(end);
}

void ElevatorOneDimension::fireEnd(ElevatorStates end) {
    (end == ElevatorStates::RAISED ? OnRaised() : OnSunken()).invoke();
}

} // namespace Tessaro::Game
