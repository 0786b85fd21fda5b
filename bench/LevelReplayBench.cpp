// Headless play of every shipped level's stored solution, each on fresh saves with every level open
// (as the test replays start them). Budget: at least 500 × real time (one second of play simulated
// in at most 2 ms), release build. The counter `realtime_factor` is seconds of game time per second
// of wall time (the play alone is timed); `wall_ms` the wall time of one pass over every level, runtime set-up and
// level loads included; `levels` how many were played.
//   build/release/bin/tessaro_bench --benchmark_filter=LevelReplay
#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "flow/GameController.h"
#include "platform/Log.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The stored solutions (content/solutions/<scene>.moves; the dead ends beside them are not solutions),
// in name order.
std::vector<std::pair<std::string, std::vector<std::string>>> solutions() {
    std::vector<std::pair<std::string, std::vector<std::string>>> found;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TESSARO_SHIPPED_CONTENT_DIR) / "solutions")) {
        if (entry.path().extension() == ".moves") {
            found.emplace_back(entry.path().stem().string(),
                               Tessaro::App::parseMoves(Tessaro::App::readMovesFile(entry.path())));
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

void LevelReplaySolutions(benchmark::State& state) {
    const auto all = solutions();
    const auto data = std::filesystem::temp_directory_path() / ("tessaro-replay-" + std::to_string(::getpid()));
    double gameSeconds = 0;
    double wallSeconds = 0;
    Platform::Log::setLevel(spdlog::level::warn);
    for (auto _ : state) {
        const auto passStart = std::chrono::steady_clock::now();
        for (const auto& [scene, moves] : all) {
            state.PauseTiming();
            std::filesystem::remove_all(data);
            auto runtime = std::make_unique<Tessaro::App::Runtime>(
                Tessaro::App::RuntimeOptions{TESSARO_SHIPPED_CONTENT_DIR, data, false});
            runtime->saves->progress().openEveryGateForSession();
            if (Tessaro::App::startScene(runtime->engine, scene) != 0) {
                state.SkipWithError(("cannot start " + scene).c_str());
                return;
            }
            const double before = runtime->engine.time().time();
            state.ResumeTiming();
            Tessaro::App::playMoves(runtime->engine, moves, 1.0f / 60.0f);
            state.PauseTiming();
            gameSeconds += runtime->engine.time().time() - before;
            const auto* level = Tessaro::Game::GameController::getInstance().getCurrentLevel();
            if (!level || level->state() != Platform::Store::LevelState::Completed) {
                state.SkipWithError((scene + " was not completed").c_str());
                return;
            }
            runtime.reset();
            state.ResumeTiming();
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - passStart).count();
    }
    std::filesystem::remove_all(data);
    state.counters["realtime_factor"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["wall_ms"] = 1000.0 * wallSeconds / static_cast<double>(state.iterations());
    state.counters["levels"] = static_cast<double>(all.size());
}
BENCHMARK(LevelReplaySolutions)->Unit(benchmark::kMillisecond);

} // namespace
