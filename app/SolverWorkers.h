#pragma once

#include "app/SolverNode.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Tessaro::App {

// Plays move lists for the solver, each in a child process of its own on its own copy of the saves.
// The game keeps process-wide state (singletons, class-wide events, the shared random generators,
// the current engine and saves); a fresh process per move list, forked from one that has played
// nothing, starts every list from the same state a `play` run starts from, so nothing of one list
// reaches another. Several run at a time when jobs is above 1; the results come back in the order
// asked, whatever the order in which they finish.
//
// Errors: a child that cannot report (it crashed, or the game raised) raises std::runtime_error
// naming the moves, as does a process that cannot be started; the children under way are waited
// for first, so none outlives the call.
class SolverWorkers {
public:
    // seedSaves: the saves every list starts from (read, never written); scratch: a folder of the
    // caller's for the copies, emptied as each list ends.
    SolverWorkers(SolverSetup setup, std::filesystem::path seedSaves, std::filesystem::path scratch, int jobs);

    std::vector<NodeReport> play(const std::vector<std::vector<std::string>>& moveLists);

private:
    struct Child;
    void start(Child& child, const std::vector<std::string>& moves);
    // Reads what the children wrote until one ends; returns it.
    Child* awaitOne(std::vector<Child>& running);

    SolverSetup setup_;
    std::filesystem::path seedSaves_;
    std::filesystem::path scratch_;
    int jobs_;
    unsigned long long started_ = 0;
};

} // namespace Tessaro::App
