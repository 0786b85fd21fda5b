#pragma once

#include "elements/ElevatorBase.h"
#include "library/engine/Dimensions.h"
#include "platform/Routine.h"
#include "platform/serialization/Describe.h"
#include "scripting/animation/FloatAnimation.h"

#include <glm/glm.hpp>

namespace Tessaro::Game {

// Travels elevationHigh along one axis, in its positive direction, with an eased motion. A request
// against the motion in progress reverses it at once from where the elevator is; the interrupted
// motion still reports its end event, so every start has its end.
//
// Mis-built pieces fail at creation: no rigid body, an axis other than X, Y or Z, a speed that is
// not positive, or a moving initial state.
class ElevatorOneDimension : public ElevatorBase {
public:
    float elevationHigh = 1.0f;
    float elevationSpeed = 0.5f; // units per second
    Varnel::Engine::Dimensions dimension = Varnel::Engine::Dimensions::Y;
    // Fixed at creation.
    glm::vec3 sunkenPosition{0.0f};
    glm::vec3 elevationVector{0.0f};
    // The motion in progress, replaced by each new one.
    Animation::FloatAnimation animation;

    static void describe(Platform::Serialization::TypeBuilder<ElevatorOneDimension>& type);

    Varnel::Engine::Dimensions Dimension() const { return dimension; }
    glm::vec3 RaisedPosition() const { return sunkenPosition + elevationVector; }

    void raise() override;
    void sink() override;

protected:
    void onCreate() override;

private:
    // The position's coordinate along the axis of travel.
    float coordinate(const glm::vec3& position) const;
    void moveTo(ElevatorStates motion, ElevatorStates end, const glm::vec3& target);
    // Stops the motion and its pending end, and ends an interrupted motion with its end event.
    // False when a listener of that event has started a motion of its own meanwhile.
    bool interrupt(ElevatorStates moving, ElevatorStates end);
    void finish(ElevatorStates end, const glm::vec3& target);
    void fireEnd(ElevatorStates end);

    bool ready_ = false; // passed the checks at creation
    Platform::RoutineHandle completion_;
    Platform::Connection animationListener_;
};

} // namespace Tessaro::Game
