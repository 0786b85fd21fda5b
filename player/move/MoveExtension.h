/*
 * Works out how long one move or a chain of moves takes and where the chain ends, by feeding each
 * move's target in as the start of the next.
 */
#pragma once

#include "player/move/AbstractMove.h"

#include <memory>
#include <vector>

namespace Tessaro::Move {

using MoveSequence = std::vector<std::shared_ptr<AbstractMove>>;

// Totals over a sequence of moves, walked from a start position.
class MoveExtension {
public:
    MoveExtension() = delete;
    // |target − start| / speed of one move.
    static float getMoveTime(const AbstractMove& move, const glm::vec3& startPosition) {
        // The speed divides here, so it must not be 0. A target 6 units away at speed 2 takes 3.
        return glm::length(move.getTargetPosition(startPosition) - startPosition) / move.speed;
    }
    static float getMoveTime(const MoveSequence& moves, glm::vec3 startPosition) {
        float total = 0.0f;
        for (const auto& move : moves) {
            // The time is added before the start position advances, because it is measured from
            // where this move begins. An empty sequence totals 0.
            total += getMoveTime(*move, startPosition);
            startPosition = move->getTargetPosition(startPosition);
        }
        return total;
    }
    // An empty sequence gives back the start position unchanged.
    static glm::vec3 getTargetPosition(const MoveSequence& moves, glm::vec3 startPosition) {
        for (const auto& move : moves) {
            startPosition = move->getTargetPosition(startPosition);
        }
        return startPosition;
    }
};

} // namespace Tessaro::Move
