// The solver on each shipped level, from fresh saves with every level open. Budget: each level
// solved in at most 10 s, release build, one process (jobs 1); the second argument is the number of
// processes. Counters: `states` expanded and `length` of the solution found.
//   build/release/bin/tessaro_bench --benchmark_filter=Solve
#include "app/Solver.h"
#include "platform/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

void SolveShippedLevel(benchmark::State& state) {
    const std::string scene = "Level_0_" + std::to_string(state.range(0));
    Platform::Log::setLevel(spdlog::level::warn);
    Tessaro::App::SolveOptions options;
    options.setup = {TESSARO_SHIPPED_CONTENT_DIR, scene, true, 1, 1.0f / 60.0f};
    // A folder that is not there: fresh saves, as the solver never writes the one it is given.
    options.dataDir = std::filesystem::temp_directory_path() / ("tessaro-solve-bench-" + std::to_string(::getpid()));
    options.jobs = static_cast<int>(state.range(1));
    Tessaro::App::SolveResult result;
    for (auto _ : state) {
        result = Tessaro::App::solve(options);
        if (!result.solved) {
            state.SkipWithError((scene + " was not solved").c_str());
            return;
        }
    }
    state.SetLabel(scene);
    state.counters["states"] = static_cast<double>(result.states);
    state.counters["length"] = static_cast<double>(result.solution.size());
}
BENCHMARK(SolveShippedLevel)
    ->ArgsProduct({{0, 1, 2}, {1, 4}})
    ->ArgNames({"level", "jobs"})
    ->Unit(benchmark::kSecond)
    ->UseRealTime() // the runs are in child processes, so the parent's CPU time says nothing
    ->Iterations(1);

} // namespace
