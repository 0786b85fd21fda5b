// The hint a player asks for in a level: the state read off the level under way, hashed and looked
// up in the level's table; the first look-up also loads the table and checks it against the level's
// files. Budget: each at most 50 ms, release build.
//   cmake --preset release && cmake --build --preset release --target tessaro tessaro_bench -j 4
//   build/release/bin/tessaro_bench --benchmark_filter=Hint
#include "app/HeadlessRun.h"
#include "app/LevelHints.h"
#include "app/Runtime.h"
#include "platform/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Level_0_3 (a table of some hundred states), two moves along its solution.
struct HintedLevel {
    std::filesystem::path saves =
        std::filesystem::temp_directory_path() / ("tessaro-hint-bench-" + std::to_string(::getpid()));
    std::unique_ptr<Tessaro::App::Runtime> runtime;
    Tessaro::App::LevelHints* hints = nullptr;

    HintedLevel() {
        Platform::Log::setLevel(spdlog::level::warn);
        runtime = std::make_unique<Tessaro::App::Runtime>(
            Tessaro::App::RuntimeOptions{Tessaro::App::resolveContentDir(""), saves, false});
        runtime->saves->progress().openEveryGateForSession();
        if (Tessaro::App::startScene(runtime->engine, "Level_0_3") != 0) {
            return;
        }
        Tessaro::App::playMoves(runtime->engine, {"+Z", "+X"}, 1.0f / 60.0f);
        hints = static_cast<Tessaro::App::LevelHints*>(
            runtime->engine.service<Tessaro::Game::HintServiceSlot>().service.get());
    }
    ~HintedLevel() {
        runtime.reset();
        std::error_code ignored;
        std::filesystem::remove_all(saves, ignored);
    }
};

void HintLookup(benchmark::State& state) {
    HintedLevel level;
    if (!level.hints || !level.hints->table()) {
        state.SkipWithError("Level_0_3 has no hint table to look in");
        return;
    }
    const bool firstLookup = state.range(0) != 0;
    for (auto _ : state) {
        if (firstLookup) {
            level.hints->forgetTable();
        }
        benchmark::DoNotOptimize(level.hints->nextHint());
    }
    state.SetLabel(firstLookup ? "table loaded each time" : "table loaded");
}
BENCHMARK(HintLookup)->Arg(0)->Arg(1)->ArgNames({"first"})->Unit(benchmark::kMillisecond);

} // namespace
