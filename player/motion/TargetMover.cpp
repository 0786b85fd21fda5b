/*
 * Sends a move controller through a list of moves, starting over after the last one. The cycle
 * routine runs on this component and only hands out moves and waits, while the motion itself runs
 * on the controller. An empty list or a missing controller ends the cycle, and startMovement is
 * then needed to begin again.
 */
#include "player/motion/TargetMover.h"

#include "platform/Log.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Move {

void TargetMover::TargetMove::describe(Platform::Serialization::TypeBuilder<TargetMove>& type) {
    type.field("target", &TargetMove::target)
        .field("moveTime", &TargetMove::moveTime)
        .field("isDelta", &TargetMove::isDelta);
}

void TargetMover::describe(Platform::Serialization::TypeBuilder<TargetMover>& type) {
    type.field("moveController", &TargetMover::moveController)
        .field("moves", &TargetMover::moves)
        .operation("startMovement", &TargetMover::startMovement)
        .operation("stopMovement", &TargetMover::stopMovement);
}

void TargetMover::startMovement() {
    startRoutine(cycle());
}

void TargetMover::stopMovement() {
    // Both components have to be stopped: ending the cycle alone would let the move under way run
    // on to its target.
    stopAllRoutines();
    if (AbstractMoveController* controller = moveController.get()) {
        controller->stop();
    }
}

Platform::Routine TargetMover::cycle() {
    for (std::size_t next = 0;; ++next) {
        // Read afresh each time: the scene or a script may change the list while it runs.
        const std::vector<TargetMove>& list = getMoves();
        AbstractMoveController* controller = moveController.get();
        // Has to come before the modulo below, which would divide by zero on an empty list.
        if (list.empty()) {
            co_return;
        }
        if (!controller) {
            Platform::Log::warn("{}: no move controller to drive", toString());
            co_return;
        }
        // With three moves, next = 4 picks index 1. The copy keeps this move intact if the list
        // changes during the wait.
        const TargetMove move = list[next % list.size()];
        // An offset counts from the current position, so offsets add up: from x = 2, +3 leads to 5
        // and a following -3 back to 2.
        const glm::vec3 destination = move.isDelta ? controller->Position() + move.target : move.target;
        controller->moveTo(destination, move.moveTime, AbstractMoveController::MoveToTypes::EASE_IN_OUT);
        co_await Platform::Wait::seconds(move.moveTime);
    }
}

} // namespace Tessaro::Move
