/*
 * Runs TargetMover components on a simulated clock and checks where their objects are at chosen
 * times. A move holds a vector, a duration and a flag: with true the vector is an offset, with
 * false a position to go to. The list repeats until stopped, so the tests sample whole cycles, a
 * stop in mid-move and an empty list.
 */
#include "support/EngineTest.h"

#include "player/motion/TargetMover.h"
#include "player/move/TransformMoveController.h"

using namespace Platform;
using Tessaro::Move::TargetMover;
using Tessaro::Move::TransformMoveController;

namespace {

class TargetMoverTest : public TestSupport::EngineTest {
protected:
    TargetMover& mover(std::vector<TargetMover::TargetMove> moves) {
        // The new variable hides the fixture's object() from its own initialiser on, hence this->.
        SceneObject& object = this->object("bobber");
        auto& controller = object.addComponent<TransformMoveController>();
        controller.transform = object.transform();
        auto& made = object.addComponent<TargetMover>();
        made.moveController = controller;
        made.getMoves() = std::move(moves);
        frame(0.02f);
        return made;
    }
    float y(TargetMover& made) { return made.transform().position().y; }
    // Runs 0.02 s frames up to that many seconds after the start.
    void until(double seconds) {
        // The tolerance absorbs rounding in the summed frame times; without it, a clock a hair
        // short of the target would run one frame too many.
        while (engine.time().time() < start_ + seconds - 1e-6) {
            frame(0.02f);
        }
    }
    void begin(TargetMover& made) {
        start_ = engine.time().time();
        made.startMovement();
    }

private:
    double start_ = 0;
};

TEST_F(TargetMoverTest, TwoDeltaMovesBobUpAndDownUntilStoppedMidWay) {
    TargetMover& bobber = mover({{{0, 1, 0}, 1.0f, true}, {{0, -1, 0}, 1.0f, true}});
    begin(bobber);
    for (int second = 1; second <= 6; ++second) {
        // One extra frame lets the move's wait end. After odd seconds the object is up at 1, after
        // even ones back at 0.
        until(second + 0.02);
        EXPECT_NEAR(y(bobber), second % 2 == 1 ? 1.0f : 0.0f, 0.02f) << "at " << second << " s";
    }
    // Six moves are over by then, so this is about halfway through the seventh, which goes up.
    until(6.5);
    bobber.stopMovement();
    const float halted = y(bobber);
    // Each wait ends on the first frame past it, so the cycle runs a little behind the clock.
    EXPECT_GT(halted, 0.2f) << "part way up the eased move";
    EXPECT_LT(halted, 0.8f);
    // 100 frames are 2 s, a full up-and-down cycle, so a mover still running would be seen to
    // move.
    frames(100, 0.02f);
    EXPECT_EQ(y(bobber), halted) << "the eased move stopped where it was";
}

TEST_F(TargetMoverTest, APositionMoveGoesThereAndAnEmptyListStaysPut) {
    TargetMover& fixed = mover({{{3, 0, 0}, 0.5f, false}});
    TargetMover& idle = mover({});
    begin(fixed);
    idle.startMovement();
    // Time for about four rounds of the 0.5 s move. Were the vector taken as an offset, x would
    // have gone beyond 3.
    until(2.0);
    EXPECT_EQ(fixed.transform().position(), glm::vec3(3, 0, 0)) << "the one move, again and again";
    EXPECT_EQ(idle.transform().position(), glm::vec3(0));
}

} // namespace
