#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"
#include "player/move/MoveExtension.h"

#include <functional>

namespace Tessaro::Move {

// The position-driven motions shared by the move controllers and anything positioned: a move to
// a position over a time, and a sequence of moves, both run as routines of an executor.
class Motion {
public:
    using Getter = std::function<glm::vec3()>;
    using Setter = std::function<void(const glm::vec3&)>;

    Motion() = delete;
    // A value animation from 0 to 1 (linear or ease-in-out) sets start + (target − start) × u;
    // the last value is exactly 1.
    static Platform::RoutineHandle moveTo(Platform::Component& executor, const Getter& get, const Setter& set,
                                          glm::vec3 target, float moveTime, bool linear);
    // Each move starts from where the previous one's wait ended.
    static Platform::RoutineHandle moveSequence(Platform::Component& executor, Getter get, Setter set,
                                                MoveSequence moves, bool linear);
    // The engine's rule: a vector shorter than 0.00001 normalises to zero.
    static glm::vec3 normalizedOrZero(const glm::vec3& v) {
        const float length = glm::length(v);
        return length < 0.00001f ? glm::vec3(0.0f) : v / length;
    }
};

} // namespace Tessaro::Move
