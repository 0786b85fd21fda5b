/*
 * Answers one hint request: loads the scene, plays the given moves, waits until another could be
 * given, then looks up the state reached. askHint throws when it has no answer, and runHint turns
 * a runtime_error into a log line and exit code 1. A level that has ended by then is answered
 * without consulting the hint table.
 */
#include "app/HintCommand.h"

#include "app/HeadlessRun.h"
#include "app/HintTable.h"
#include "app/LevelHints.h"
#include "app/SolverNode.h"
#include "app/SolverState.h"
#include "flow/GameController.h"
#include "platform/Log.h"
#include "platform/store/LevelState.h"

#include <iostream>
#include <stdexcept>

namespace Tessaro::App {

namespace {

std::string levelStateText() {
    const Platform::Store::Level* level = Game::GameController::getInstance().getCurrentLevel();
    return level ? std::string(Platform::Store::levelStateName(level->state())) : "None";
}

} // namespace

nlohmann::json askHint(Runtime& runtime, const HintOptions& options) {
    Platform::Engine& engine = runtime.engine;
    if (startScene(engine, options.scene) != 0) {
        throw std::runtime_error("No hint in " + options.scene + ": the scene did not load");
    }
    if (!Game::GameController::Exists() || !levelRunning()) {
        throw std::runtime_error("No hint in " + options.scene + ": it is no level under way");
    }
    for (const std::string& move : options.moves) {
        waitForCharacter(engine, options.frameSeconds);
        // A drag or wait given after the level has ended also returns false, so only a level that
        // ends with the last move, or in the wait after it, gets the ended-level answer below.
        if (!playMove(engine, move, options.frameSeconds)) {
            throw std::runtime_error("No hint in " + options.scene + " after \"" + movesText(options.moves) +
                                     "\": the move " + move + " does not set the character running");
        }
    }
    // The last drag may still be moving the character; the state is read only once that has
    // settled, the wait limit has passed or the level has ended.
    waitForCharacter(engine, options.frameSeconds);
    const std::string state = levelStateText();
    if (!levelRunning()) {
        const bool completed = state == "Completed";
        return {{"hint", nullptr},       {"distance", completed ? nlohmann::json(0) : nlohmann::json(nullptr)},
                {"deadEnd", !completed}, {"found", true},
                {"state", nullptr},      {"levelState", state}};
    }
    // The cast is unchecked: the slot must hold a LevelHints by the time a level is under way.
    LevelHints& hints = static_cast<LevelHints&>(*engine.service<Game::HintServiceSlot>().service);
    if (!hints.table()) {
        throw std::runtime_error("No hint in " + options.scene + ": " +
                                 (hints.staleReason().empty()
                                      ? "it has no hint table (" + hintTablePath(options.scene) + ")"
                                      : hints.staleReason()) +
                                 "; make it with tools/make_hints");
    }
    SolverState key(engine);
    key.update();
    const Game::Hint hint = hints.nextHint();
    const bool way = hint.kind == Game::Hint::Kind::Move;
    // A dead end and an unknown state both give a null hint and distance; "deadEnd" and "found"
    // tell them apart.
    return {{"hint", way ? nlohmann::json(hint.move) : nlohmann::json(nullptr)},
            {"distance", way ? nlohmann::json(hint.distance) : nlohmann::json(nullptr)},
            {"deadEnd", hint.kind == Game::Hint::Kind::DeadEnd},
            {"found", hint.kind != Game::Hint::Kind::Unknown},
            {"state", hintKeyHash(key.hintKey(options.frameSeconds))},
            {"levelState", state}};
}

int runHint(Runtime& runtime, const HintOptions& options) {
    try {
        std::cout << askHint(runtime, options).dump() << std::endl;
    } catch (const std::runtime_error& error) {
        // Passed as an argument rather than as the format, so braces in the message are printed as
        // they are.
        Platform::Log::error("{}", error.what());
        runtime.engine.application().notifyQuit();
        return 1;
    }
    runtime.engine.application().notifyQuit();
    return 0;
}

} // namespace Tessaro::App
