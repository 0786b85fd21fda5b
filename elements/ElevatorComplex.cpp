#include "elements/ElevatorComplex.h"

#include "library/engine/EngineTools.h"
#include "library/tools/CommonTools.h"
#include "platform/Errors.h"
#include "platform/serialization/TypeRegistry.h"
#include "player/move/MoveExtension.h"

#include <memory>
#include <ranges>
#include <string>

namespace Tessaro::Game {

namespace {

// The moves as stops at fixed places from the given end of the travel. The controller starts each
// move from where the body is, a frame's step short of the last stop: relative moves would carry
// that shortfall on to the end, fixed stops take it up on the way.
Move::MoveSequence stopsFrom(glm::vec3 position, const std::vector<Move::DeltaMove>& moves) {
    Move::MoveSequence sequence;
    for (const Move::DeltaMove& move : moves) {
        position = move.getTargetPosition(position);
        sequence.push_back(std::make_shared<Move::FixedMove>(position, move.speed));
    }
    return sequence;
}

} // namespace

void ElevatorComplex::describe(Platform::Serialization::TypeBuilder<ElevatorComplex>& type) {
    type.field("elevationMoves", &ElevatorComplex::elevationMoves);
}

void ElevatorComplex::onStart() {
    ElevatorBase::onStart();
    sinkMoves.clear();
    for (const Move::DeltaMove& move : std::views::reverse(elevationMoves)) {
        sinkMoves.push_back(move.Negated());
    }
    for (std::size_t i = 0; i < elevationMoves.size(); ++i) {
        if (!(elevationMoves[i].speed > 0.0f)) {
            Varnel::Tools::CommonTools::throwException<Platform::ArgumentException>(
                *this, "the speed of elevation move " + std::to_string(i) + " must be greater than 0");
        }
    }
    const glm::vec3 position = requireRigidbody().position();
    if (!MoveController()) {
        Varnel::Tools::CommonTools::throwException<Platform::MissingComponentException>(
            *this, "A RigidbodyMoveController on the elevator's own object is required");
    }
    requireResting();
    glm::vec3 travel(0.0f);
    for (const Move::DeltaMove& move : elevationMoves) {
        travel = move.getTargetPosition(travel);
    }
    sunkenPosition_ = State() == ElevatorStates::RAISED ? position - travel : position;
    raisedPosition_ = sunkenPosition_ + travel;
    ready_ = true;
}

// The latest request wins: one that agrees with the motion under way drops a waiting reversal, so
// a player who steps off and on again while it rises is not sunk once it arrives.
void ElevatorComplex::raise() {
    pendingSink_.cancel();
    switch (State()) {
    case ElevatorStates::SUNKEN:
        play(stopsFrom(sunkenPosition_, elevationMoves), ElevatorStates::RAISING, ElevatorStates::RAISED,
             raisedPosition_);
        break;
    case ElevatorStates::SINKING:
        pendingRaise_.request(
            *this, [this] { raise(); }, [this] { return State() == ElevatorStates::SUNKEN; });
        break;
    default:
        break;
    }
}

void ElevatorComplex::sink() {
    pendingRaise_.cancel();
    switch (State()) {
    case ElevatorStates::RAISED:
        play(stopsFrom(raisedPosition_, sinkMoves), ElevatorStates::SINKING, ElevatorStates::SUNKEN, sunkenPosition_);
        break;
    case ElevatorStates::RAISING:
        pendingSink_.request(
            *this, [this] { sink(); }, [this] { return State() == ElevatorStates::RAISED; });
        break;
    default:
        break;
    }
}

void ElevatorComplex::play(const Move::MoveSequence& sequence, ElevatorStates motion, ElevatorStates end,
                           glm::vec3 target) {
    // A piece that failed its checks reported so before its first frame; it stays where it is.
    Move::RigidbodyMoveController* controller = ready_ ? MoveController() : nullptr;
    if (!controller || !controller->Rigidbody()) {
        return;
    }
    setState(motion);
    (motion == ElevatorStates::RAISING ? OnRaiseStart() : OnSinkStart()).invoke();
    if (State() != motion) {
        return;
    }
    const float duration = Move::MoveExtension::getMoveTime(sequence, controller->Position());
    controller->moveTo(sequence, Move::AbstractMoveController::MoveToTypes::EASE_IN_OUT);
    if (!(duration > 0.0f)) {
        finish(end, target);
        return;
    }
    completion_ = Varnel::Engine::EngineTools::executeAfter(
        *this, [this, end, target] { finish(end, target); }, duration);
}

void ElevatorComplex::finish(ElevatorStates end, const glm::vec3& target) {
    // The last move's last frame may still be to come: the motion is stopped and the body put
    // exactly at the end of its travel.
    if (Move::RigidbodyMoveController* controller = MoveController()) {
        controller->stop();
        if (controller->Rigidbody()) {
            controller->setPosition(target);
        }
    }
    setState(end);
    (end == ElevatorStates::RAISED ? OnRaised() : OnSunken()).invoke();
}

} // namespace Tessaro::Game
