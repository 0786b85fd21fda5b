/*
 * Turns a direction and a speed into a velocity for a moveable, and drives timed position moves on
 * anything positioned by handing Motion a getter and a setter bound to that object.
 */
#pragma once

#include "player/move/IMoveable.h"
#include "player/move/Motion.h"

namespace Tessaro::Move {

class IMoveableExtension {
public:
    IMoveableExtension() = delete;
    static void moveImpulse(IMoveable& moveable, const glm::vec3& direction, float speed) {
        // Only the heading of the direction counts: (0, 0, 5) at speed 3 gives (0, 0, 3). A
        // direction too short to normalise gives a zero velocity.
        moveable.moveImpulse(Motion::normalizedOrZero(direction) * speed);
    }
    static void moveConstant(IMoveable& moveable, const glm::vec3& direction, float speed, float accelerationTime) {
        moveable.moveConstant(Motion::normalizedOrZero(direction) * speed, accelerationTime);
    }
};

// The controller's two motions for anything positioned, run on its own component.
class IPositionedExtension {
public:
    // Numbered the other way round from the controller's.
    enum class MoveToTypes { LINEAR = 0, EASE_IN_OUT = 1 };

    IPositionedExtension() = delete;
    static Platform::RoutineHandle moveTo(IPositioned& positioned, const glm::vec3& position, float moveTime,
                                          MoveToTypes moveType) {
        // Both callbacks hold a reference to the positioned object, so it must stay alive for as
        // long as the motion runs.
        return Motion::moveTo(
            positioned.Behaviour(), [&positioned] { return positioned.Position(); },
            [&positioned](const glm::vec3& p) { positioned.setPosition(p); }, position, moveTime,
            moveType == MoveToTypes::LINEAR);
    }
    // Motion takes the list by value, so the caller may alter its own list afterwards; the moves
    // in it stay shared through their pointers.
    static Platform::RoutineHandle moveTo(IPositioned& positioned, const MoveSequence& moves, MoveToTypes moveType) {
        return Motion::moveSequence(
            positioned.Behaviour(), [&positioned] { return positioned.Position(); },
            [&positioned](const glm::vec3& p) { positioned.setPosition(p); }, moves, moveType == MoveToTypes::LINEAR);
    }
};

} // namespace Tessaro::Move
