// Loading a scene of 10,000 grid blocks, each a template copy with two components.
// Budgets: ≤ 100 ms per load and ≤ 2 KiB of heap per block object, release build.
//   build/release/bin/tessaro_bench --benchmark_filter=SceneLoad
#include "flow/GameRegistration.h"
#include "platform/Engine.h"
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

void SceneLoadTenThousandGridBlocks(benchmark::State& state) {
    const auto root = writeContent();
    Platform::Engine engine;
    Platform::Serialization::TypeRegistry registry;
    Tessaro::registerAllTypes(registry);
    Platform::Serialization::SceneLoader loader(registry, root);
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
    std::filesystem::remove_all(root);
}
BENCHMARK(SceneLoadTenThousandGridBlocks)->Unit(benchmark::kMillisecond);

} // namespace
