/*
 * Holds what the elevators share: the described events, state and operations, and two checks that
 * subclasses run while setting up, before they mark themselves ready to move.
 */
#include "elements/ElevatorBase.h"

#include "library/tools/CommonTools.h"
#include "platform/Errors.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void ElevatorBase::describe(Platform::Serialization::TypeBuilder<ElevatorBase>& type) {
    // raise and sink are virtual, so the member pointers bound here reach the subclass's own
    // versions.
    type.abstractType()
        .field("onRaiseStart", &ElevatorBase::onRaiseStart)
        .field("onRaised", &ElevatorBase::onRaised)
        .field("onSinkStart", &ElevatorBase::onSinkStart)
        .field("onSunken", &ElevatorBase::onSunken)
        .field("initialState", &ElevatorBase::initialState)
        .operation("raise", &ElevatorBase::raise)
        .operation("sink", &ElevatorBase::sink);
}

Platform::RigidBody& ElevatorBase::requireRigidbody() const {
    Platform::RigidBody* body = Rigidbody();
    if (!body) {
        Varnel::Tools::CommonTools::throwException<Platform::MissingComponentException>(
            *this, "A RigidBody on the elevator's own object is required");
    }
    return *body;
}

void ElevatorBase::requireResting() const {
    // State() reads initialState, which setState overwrites with each motion, so this test belongs
    // before the first one; later it would also refuse an elevator that is properly RAISING.
    if (State() != ElevatorStates::SUNKEN && State() != ElevatorStates::RAISED) {
        Varnel::Tools::CommonTools::throwException<Platform::ArgumentException>(
            *this, "Initial state can't be " + ElevatorStatesExtension::getName(State()));
    }
}

} // namespace Tessaro::Game
