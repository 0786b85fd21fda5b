// Loading a scene of 10,000 grid blocks, each a template copy with two components.
// Budgets: ≤ 100 ms per load and ≤ 2 KiB of heap per block object, release build.
// And a shipped level started as the game starts it, through the game's runtime, up to its first
// draw list: the blocks' hidden faces and corner shade baked. Budget: ≤ 20 ms, release build.
// The draw list of the 10,000 blocks shows what the bake costs once and what a frame costs after it.
//   build/release/bin/tessaro_bench --benchmark_filter=SceneLoad
#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "app/render/DrawList.h"
#include "flow/GameRegistration.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Screen.h"
#include "platform/serialization/SceneLoader.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path writeContent() {
    const auto root = std::filesystem::temp_directory_path() / ("tessaro-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "resources/Blocks");
    std::ofstream(root / "resources/Blocks/Floor.template.json")
        << R"({"format": 2, "root": {"id": "block", "tag": "Ground",
              "components": [{"type": "Collider"}, {"type": "MeshRenderer", "color": "#7f8c8d"}]}})";
    std::string row(100, '#');
    std::string layer;
    for (int i = 0; i < 100; ++i) {
        layer += (i ? ", \"" : "\"") + row + "\"";
    }
    std::ofstream(root / "scenes/Blocks.scene.json")
        << R"({"format": 2, "grids": [{"palette": {"#": "Blocks/Floor"}, "layers": [[)" << layer << "]]}]}";
    return root;
}

// The block scene's files, and an engine with the game's types and a loader on them.
struct GridBlocks {
    std::filesystem::path root = writeContent();
    Platform::Engine engine;
    Platform::Serialization::TypeRegistry registry;
    Platform::Serialization::SceneLoader loader{registered(registry), root};

    static Platform::Serialization::TypeRegistry& registered(Platform::Serialization::TypeRegistry& types) {
        Tessaro::registerAllTypes(types);
        return types;
    }

    GridBlocks() = default;
    GridBlocks(const GridBlocks&) = delete;
    GridBlocks& operator=(const GridBlocks&) = delete;
    ~GridBlocks() { std::filesystem::remove_all(root); }
};

void SceneLoadTenThousandGridBlocks(benchmark::State& state) {
    GridBlocks blocks;
    Platform::Engine& engine = blocks.engine;
    Platform::Serialization::SceneLoader& loader = blocks.loader;
    loader.templateDocument("Blocks/Floor"); // parsed once, as a running game would have it

    double bytesPerBlock = 0;
    for (auto _ : state) {
        Platform::Scene scene("Blocks");
        const std::size_t before = mallinfo2().uordblks;
        {
            Platform::Engine::BuildScope scope(engine);
            loader.buildScene("Blocks", scene);
        }
        bytesPerBlock = static_cast<double>(mallinfo2().uordblks - before) / 10000.0;
        state.PauseTiming();
        for (const auto& object : scene.roots()) {
            engine.destroy(*object);
        }
        engine.processDestructions();
        state.ResumeTiming();
    }
    state.counters["bytes_per_block"] = bytesPerBlock;
}
BENCHMARK(SceneLoadTenThousandGridBlocks)->Unit(benchmark::kMillisecond);

// Argument 0: each build is a fresh list's, which bakes; 1: the same list again, nothing changed.
void SceneLoadDrawListOfTenThousandGridBlocks(benchmark::State& state) {
    GridBlocks blocks;
    Platform::Engine& engine = blocks.engine;
    blocks.loader.attach(engine);
    engine.scenes().loadScene("Blocks");
    engine.runFrame(0.0f);
    Platform::Screen::setSize({1280, 720});
    Platform::SceneObject& eye = engine.createObject("camera");
    eye.transform().setPosition({50, 60, -20});
    eye.transform().setEulerAngles({50, 0, 0});
    Platform::Camera& camera = eye.addComponent<Platform::Camera>();
    const bool bakeEach = state.range(0) == 0;
    Tessaro::App::DrawList steady;
    steady.build(engine, camera);
    for (auto _ : state) {
        if (bakeEach) {
            Tessaro::App::DrawList fresh;
            fresh.build(engine, camera);
            benchmark::DoNotOptimize(fresh.instances().data());
        } else {
            steady.build(engine, camera);
        }
    }
    state.counters["bakes"] = steady.bakeCount();
    state.SetLabel(bakeEach ? "bake" : "frame");
}
BENCHMARK(SceneLoadDrawListOfTenThousandGridBlocks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void SceneLoadShippedLevelWithItsShade(benchmark::State& state) {
    Platform::Log::setLevel(spdlog::level::warn);
    const std::string scene = "Level_0_2";
    const auto data = std::filesystem::temp_directory_path() / ("tessaro-load-" + std::to_string(::getpid()));
    {
        Tessaro::App::Runtime runtime({TESSARO_SHIPPED_CONTENT_DIR, data, false});
        Platform::Screen::setSize({1280, 720});
        Tessaro::App::DrawList list;
        int bakes = 0;
        for (auto _ : state) {
            // Each start replaces the last one's scene, as restarting the level does.
            if (Tessaro::App::startScene(runtime.engine, scene) != 0 || !Platform::Camera::main()) {
                state.SkipWithError(("cannot start " + scene).c_str());
                break;
            }
            const int before = list.bakeCount();
            list.build(runtime.engine, *Platform::Camera::main());
            bakes += list.bakeCount() - before;
        }
        state.counters["bakes_per_load"] = static_cast<double>(bakes) / static_cast<double>(state.iterations());
        state.SetLabel(scene);
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(SceneLoadShippedLevelWithItsShade)->Unit(benchmark::kMillisecond);

} // namespace
