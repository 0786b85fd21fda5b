// A level of side × side floor blocks with 100 coins, as the game runs it: loading it through the
// game's runtime (physics and renderer registration included) and one headless frame with the
// character standing still. Budgets, release build: the 200 × 200 level loads in at most 200 ms, and
// its frame costs at most twice the 20 × 20 one's. Counters: `blocks`, and `heap_per_block`, the
// bytes of heap the load keeps per block of the shipped floor.
//   build/release/bin/tessaro_bench --benchmark_filter=LevelFrame
#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "bench/LargeLevel.h"
#include "flow/GameController.h"
#include "platform/Log.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

using Tessaro::Bench::LargeLevel;

void LevelFrameLoad(benchmark::State& state) {
    Platform::Log::setLevel(spdlog::level::warn);
    const LargeLevel level(static_cast<int>(state.range(0)));
    Tessaro::App::Runtime runtime({level.content(), level.data(), false});
    double heapPerBlock = 0;
    for (auto _ : state) {
        // Each start replaces the last one's scene, as restarting the level does.
        state.PauseTiming();
        runtime.engine.scenes().loadScene("Empty");
        runtime.engine.runFrame(0.0f);
        const std::size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        if (Tessaro::App::startScene(runtime.engine, LargeLevel::scene) != 0) {
            state.SkipWithError("cannot start the level");
            break;
        }
        state.PauseTiming();
        heapPerBlock = static_cast<double>(mallinfo2().uordblks - before) / level.blocks();
        state.ResumeTiming();
    }
    state.counters["blocks"] = level.blocks();
    state.counters["heap_per_block"] = heapPerBlock;
}
BENCHMARK(LevelFrameLoad)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

void LevelFrameHeadless(benchmark::State& state) {
    Platform::Log::setLevel(spdlog::level::warn);
    const LargeLevel level(static_cast<int>(state.range(0)));
    Tessaro::App::Runtime runtime({level.content(), level.data(), false});
    if (Tessaro::App::startScene(runtime.engine, LargeLevel::scene) != 0) {
        state.SkipWithError("cannot start the level");
        return;
    }
    runtime.engine.runFrames(120); // the character lands and the camera settles
    if (!Tessaro::Game::GameController::getInstance().getPlayer()) {
        state.SkipWithError("no character in the level");
        return;
    }
    for (auto _ : state) {
        runtime.engine.runFrame(1.0f / 60.0f);
    }
    state.counters["blocks"] = level.blocks();
}
BENCHMARK(LevelFrameHeadless)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
