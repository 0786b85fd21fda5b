/*
 * Runs timed moves for any component through a getter and a setter, so it needs no knowledge of
 * what holds the position. A single move animates a fraction from 0 to 1; a sequence starts one
 * such move after another and waits out each one's time.
 */
#include "player/move/Motion.h"

#include "scripting/animation/ValueAnimation.h"

namespace Tessaro::Move {

Platform::RoutineHandle Motion::moveTo(Platform::Component& executor, const Getter& get, const Setter& set,
                                       glm::vec3 target, float moveTime, bool linear) {
    const glm::vec3 start = get();
    Animation::ValueAnimation animation = linear ? Animation::ValueAnimation::linearAnimation(0.0f, 1.0f, moveTime)
                                                 : Animation::ValueAnimation::easeInOutAnimation(0.0f, 1.0f, moveTime);
    // Captured by value because the animation goes on after this call returns. From 2 to 6, u =
    // 0.25 sets 3.
    animation.addOnValueChanged([set, start, target](float u) { set(start + (target - start) * u); });
    return animation.play(executor);
}

namespace {
// Takes its arguments by value, since references to a caller's locals would dangle after the first
// wait. The executor is a reference and must outlive the routine.
Platform::Routine sequence(Platform::Component& executor, Motion::Getter get, Motion::Setter set, MoveSequence moves,
                           bool linear) {
    for (const auto& move : moves) {
        // Read anew for each move, so an offset counts from where the object is by then.
        const glm::vec3 start = get();
        const glm::vec3 target = move->getTargetPosition(start);
        const float time = MoveExtension::getMoveTime(*move, start);
        Motion::moveTo(executor, get, set, target, time, linear);
        co_await Platform::Wait::seconds(time);
    }
}
} // namespace

Platform::RoutineHandle Motion::moveSequence(Platform::Component& executor, Getter get, Setter set, MoveSequence moves,
                                             bool linear) {
    return executor.startRoutine(sequence(executor, std::move(get), std::move(set), std::move(moves), linear));
}

} // namespace Tessaro::Move
