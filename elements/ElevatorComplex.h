#pragma once

#include "elements/DeferredRequest.h"
#include "elements/ElevatorBase.h"
#include "platform/Routine.h"
#include "platform/serialization/Describe.h"
#include "player/move/AbstractMove.h"
#include "player/move/MoveExtension.h"
#include "player/move/RigidbodyMoveController.h"

#include <glm/glm.hpp>

#include <vector>

namespace Tessaro::Game {

// Replays a list of relative moves through the rigid-body move controller on its own object: the
// moves lead from the sunken to the raised position, and sinking plays them back negated in
// reverse order. A motion always finishes; a request against it waits for its end.
//
// Mis-built pieces fail before the first frame: no rigid body, no move controller, or a moving
// initial state.
class ElevatorComplex : public ElevatorBase {
public:
    std::vector<Move::DeltaMove> elevationMoves;
    // Built before the first frame.
    std::vector<Move::DeltaMove> sinkMoves;

    static void describe(Platform::Serialization::TypeBuilder<ElevatorComplex>& type);

    // The move controller on the elevator's own object, or nullptr.
    Move::RigidbodyMoveController* MoveController() const {
        return sceneObject().getComponent<Move::RigidbodyMoveController>();
    }

    void raise() override;
    void sink() override;

protected:
    void onStart() override;

private:
    void play(const Move::MoveSequence& sequence, ElevatorStates motion, ElevatorStates end, glm::vec3 target);
    void finish(ElevatorStates end, const glm::vec3& target);

    // Where each end of the travel lies, fixed before the first frame: every motion ends exactly
    // there, so a long-running elevator does not creep.
    glm::vec3 sunkenPosition_{0.0f};
    glm::vec3 raisedPosition_{0.0f};
    bool ready_ = false;
    Platform::RoutineHandle completion_;
    DeferredRequest pendingRaise_;
    DeferredRequest pendingSink_;
};

} // namespace Tessaro::Game
