#pragma once

#include "elements/IElevator.h"
#include "elements/LevelElement.h"
#include "platform/Event.h"
#include "platform/physics/RigidBody.h"
#include "platform/serialization/Describe.h"

#include <memory>

namespace Tessaro::Game {

// An elevator with four states; how it travels between sunken and raised is the subclass's. It
// moves the rigid body on its own object, which should be kinematic so that it carries what stands
// on it.
class ElevatorBase : public LevelElement, public IElevator {
public:
    std::unique_ptr<Platform::SceneEvent<>> onRaiseStart;
    std::unique_ptr<Platform::SceneEvent<>> onRaised;
    std::unique_ptr<Platform::SceneEvent<>> onSinkStart;
    std::unique_ptr<Platform::SceneEvent<>> onSunken;
    // The state the scene starts the elevator in, and from then on its current state.
    ElevatorStates initialState = ElevatorStates::SUNKEN;

    static void describe(Platform::Serialization::TypeBuilder<ElevatorBase>& type);

    Platform::SceneEvent<>& OnRaiseStart() { return Platform::createdOnFirstUse(onRaiseStart); }
    Platform::SceneEvent<>& OnRaised() { return Platform::createdOnFirstUse(onRaised); }
    Platform::SceneEvent<>& OnSinkStart() { return Platform::createdOnFirstUse(onSinkStart); }
    Platform::SceneEvent<>& OnSunken() { return Platform::createdOnFirstUse(onSunken); }
    // The rigid body on the elevator's own object, or nullptr.
    Platform::RigidBody* Rigidbody() const { return sceneObject().getComponent<Platform::RigidBody>(); }

    bool Raising() const override { return State() == ElevatorStates::RAISING; }
    bool Sinking() const override { return State() == ElevatorStates::SINKING; }
    ElevatorStates State() const override { return initialState; }

protected:
    void setState(ElevatorStates state) { initialState = state; }
    // The rigid body, or a missing-component error naming the elevator.
    Platform::RigidBody& requireRigidbody() const;
    // Elevators start at one end of their travel; a moving initial state is an argument error.
    void requireResting() const;
};

} // namespace Tessaro::Game
