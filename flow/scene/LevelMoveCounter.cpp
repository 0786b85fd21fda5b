/*
 * Counts runs for the scene's level and turns the count into its par mark on completion. onCreate
 * publishes the instance that the static functions reach through current(), so callers need no
 * reference to it and a scene without a counter is simply not counted.
 */
#include "flow/scene/LevelMoveCounter.h"

#include "flow/GameController.h"
#include "flow/GameModel.h"
#include "platform/Errors.h"
#include "platform/serialization/TypeRegistry.h"

#include <string>

namespace Tessaro::Game {

void LevelMoveCounter::describe(Platform::Serialization::TypeBuilder<LevelMoveCounter>& type) {
    type.property("par", &LevelMoveCounter::getPar, &LevelMoveCounter::setPar);
}

void LevelMoveCounter::setPar(int par) {
    // Checked before the assignment, so a refused value leaves the earlier par in place.
    if (par < 0) {
        throw Platform::ArgumentException("a par is a number of moves, never below 0 (got " + std::to_string(par) +
                                          ")");
    }
    par_ = par;
}

void LevelMoveCounter::onCreate() {
    INSTANCE = Platform::Ref<LevelMoveCounter>(this);
}

LevelMoveCounter* LevelMoveCounter::current() {
    return INSTANCE.get();
}

void LevelMoveCounter::countRun() {
    // Exists() comes before getInstance(), which would otherwise create a controller just to be
    // asked.
    LevelMoveCounter* counter = current();
    // Runs after the finish (the character keeps going a moment) are not part of the level.
    if (counter && GameController::Exists() && GameController::getInstance().levelIsUnderWay()) {
        ++counter->moves_;
    }
}

void LevelMoveCounter::scoreCompletion(Platform::Store::Level& level) {
    if (Platform::Store::Score* mark = GameModel::findScoreByPattern(level, GameModel::LEVEL_PAR_SCORE_ID_PATTERN)) {
        const LevelMoveCounter* counter = current();
        // With a par of 5, 5 moves give 1 and 6 give 0; a par of 0 means none is set and gives 0
        // however few the moves.
        mark->setTempScore(counter && counter->isInPar() ? 1 : 0);
    }
}

} // namespace Tessaro::Game
