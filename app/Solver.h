#pragma once

#include "app/SolverNode.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace Tessaro::App {

// The waits the solver tries where waiting changes something (a timer runs, something still moves),
// as moves of the `--moves` syntax.
inline const std::array<std::string, 4> SolverWaits{"W0.25", "W0.5", "W1", "W2"};

struct SolveOptions {
    SolverSetup setup;
    // The saves the level is played from: read, never written (every run plays on a copy). A folder
    // that is not there stands for fresh saves.
    std::filesystem::path dataDir;
    int maxMoves = 50;
    // Processes playing at once.
    int jobs = 1;
    // Moves played from the level's start before the search begins: the search goes on from the state
    // they reach, and its solution is what follows them.
    std::vector<std::string> after;
    // Search on past the first solution until every state was tried, and tell the dead ends.
    bool findDeadEnds = false;
    // With findDeadEnds, from the level's start: where the level's hint table goes (HintTable), made
    // from every state tried. Written only when every state was tried and the level has a solution.
    std::filesystem::path hintsOut{};
};

struct SolveResult {
    bool solved = false;
    // Without a solution: every state the level can reach was tried, so there is none at any length.
    bool everyStateTried = false;
    std::vector<std::string> solution;
    // With findDeadEnds and every state tried: the states from which nothing completes the level,
    // each as the fewest moves that reach it (after the moves given first), nearest first.
    std::vector<std::vector<std::string>> deadEnds;
    // Distinct states whose moves were tried.
    std::size_t states = 0;
    double seconds = 0;
    // With hintsOut: the table written (empty otherwise).
    std::string hintsWritten;

    // {"scene", "after" (the moves played first), "solution" (in the --moves syntax, null without one),
    //  "length" (null without one), "states", "everyStateTried", "deadEnds" ({"count", "nearest"}, null
    //  unless they were looked for and every state was tried), "seconds", "maxMoves"}, and "hints" (the
    //  table's path) when one was written
    nlohmann::json toJson(const SolveOptions& options) const;
};

// A breadth-first search for the shortest list of moves that completes the level, on the game
// itself: every list is played from the level's start as `play --headless` plays it (SolverWorkers),
// so a solution found replays to the same end. From each state it tries the four drags (a drag that
// starts no run is no move) and, where the level left alone still changes, the waits; a state
// reached before is not tried again (SolverState, and what the idle level goes on to do). Among
// shortest solutions it finds the first in the order +X, -X, +Z, -Z, then the waits shortest first.
// Asked for the dead ends, it goes on past the first solution until every state was tried, then
// marks each state from which some moves lead to the finish: the rest are the dead ends.
//
// Asked for a hint table, it also keeps every move between the states, and writes each state's
// distance to the finish and the first move, in the order above, of a shortest way there.
//
// A level that cannot be played (a scene that is not there or is no level, a level locked in the
// saves, saves that cannot be read) raises std::runtime_error saying so.
SolveResult solve(const SolveOptions& options);

// The command: prints the result's JSON on standard output; 0 with a solution, 1 without one within
// maxMoves or when the level cannot be played (said in the log).
int runSolve(const SolveOptions& options);

} // namespace Tessaro::App
