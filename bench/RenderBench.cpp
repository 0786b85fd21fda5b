// A running level drawn offscreen at 1280x720 with 4x multisampling, as the window draws it: the sky,
// the blocks with their baked corner shade and rounded edges, the ground shadow. The first shipped
// level (the one a fresh save can play), and a level of 200 x 200 floor blocks with 100 coins.
// Budgets, release build: at most 2.5 ms (shipped) and 4 ms (200 x 200) of main-thread CPU per frame
// (the CPU column) for the engine's update plus the render submission, and at most 150 MiB (153,600
// KiB as `/usr/bin/time -f %M` reports it, run alone with the filter) peak resident memory for the
// whole process, driver included. Counters: `draw_calls` per frame; `update_ms` and
// `render_ms`, the frame's CPU split in two; `meshes` and `casters`, the shapes of the camera's pass and of the shadow
// map; `render_wall_ms`, the submission's wall time, which with a software GL also waits for the shadow map to be
// rasterised before the camera's pass samples it; `peak_rss_mb`. The driver's drawing of each frame is waited for
// outside the timed part.
//   build/release/bin/tessaro_bench --benchmark_filter=Render
//   /usr/bin/time -f %M build/release/bin/tessaro_bench --benchmark_filter=RenderLargeLevelFrame/200/4
//   /usr/bin/time -f %M build/release/bin/tessaro_bench --benchmark_filter=RenderLargeLevelFrame/200/0
#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "app/SdlGlWindow.h"
#include "app/render/GlOffscreenTarget.h"
#include "app/render/GlRenderer.h"
#include "app/render/RenderSystem.h"
#include "app/render/UiRenderer.h"
#include "bench/LargeLevel.h"
#include "flow/GameController.h"
#include "platform/Log.h"
#include "platform/rendering/Screen.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

namespace {

// The shipped level drawn: the first, which a fresh save can play, so it runs while it is drawn.
constexpr const char* shippedScene = "Level_0_0";
constexpr glm::ivec2 frameSize{1280, 720};

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Adds up the CPU time of the draws it passes on.
class TimedRenderer : public Tessaro::App::SceneRenderer {
public:
    explicit TimedRenderer(Tessaro::App::SceneRenderer& inner) : inner_(inner) {}
    void draw(Platform::Engine& engine, glm::ivec2 targetSize) override {
        forwardInScenePass();
        const double start = threadCpuSeconds();
        inner_.draw(engine, targetSize);
        seconds += threadCpuSeconds() - start;
    }
    const Tessaro::App::RenderStats& stats() const override { return inner_.stats(); }
    // What stands in the level is drawn by the inner renderer's pass, as the window draws it; the
    // stage names this wrapper's pass, so it is handed on at each draw.
    void drawInScene(Platform::Engine& engine, const Platform::Camera& camera) override {
        inner_.drawInScene(engine, camera);
    }
    void forwardInScenePass() { inner_.setInScenePass(inScenePass()); }
    double seconds = 0;

private:
    Tessaro::App::SceneRenderer& inner_;
};

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void renderLevelFrames(benchmark::State& state, const std::filesystem::path& content, const std::string& scene,
                       int samples = 4) {
    Platform::Log::setLevel(spdlog::level::warn);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    auto window = Tessaro::App::SdlGlWindow::open(
        {.size = {16, 16}, .visible = false, .vsync = false, .needsDisplay = false, .samples = 0}, error);
    if (!window) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    const auto data = std::filesystem::temp_directory_path() / ("tessaro-render-" + std::to_string(::getpid()));
    {
        Tessaro::App::GlRenderer gl;
        TimedRenderer renderer(gl);
        Tessaro::App::UiRenderer interfaceRenderer;
        TimedRenderer overlay(interfaceRenderer);
        Tessaro::App::GlOffscreenTarget target(frameSize, samples);
        Tessaro::App::Runtime runtime({content, data, false});
        Platform::Engine& engine = runtime.engine;
        Tessaro::App::RenderSystem& stage = Tessaro::App::RenderSystem::of(engine);
        Platform::Screen::setSize(frameSize);
        target.bind();
        stage.attach(&renderer, frameSize);
        stage.attachOverlay(&overlay);
        if (Tessaro::App::startScene(engine, scene) != 0) {
            state.SkipWithError(("cannot start " + scene).c_str());
            return;
        }
        engine.runFrames(10); // spawns the character, compiles the driver's shader variants
        glFinish();
        if (!Tessaro::Game::GameController::getInstance().getPlayer()) {
            state.SkipWithError(("no character in " + scene).c_str());
            return;
        }
        const auto* level = Tessaro::Game::GameController::getInstance().getCurrentLevel();
        if (!level || level->state() != Platform::Store::LevelState::Running) {
            state.SkipWithError((scene + " is not running").c_str());
            return;
        }

        double frameCpu = 0;
        double renderWall = 0;
        renderer.seconds = 0;
        overlay.seconds = 0;
        for (auto _ : state) {
            const double start = threadCpuSeconds();
            engine.runFrame(1.0f / 60.0f);
            frameCpu += threadCpuSeconds() - start;
            state.PauseTiming();
            renderWall += stage.lastRenderSeconds();
            glFinish();
            state.ResumeTiming();
        }
        stage.detach();
        const double frames = static_cast<double>(state.iterations());
        const double renderSeconds = renderer.seconds + overlay.seconds;
        state.counters["draw_calls"] = renderer.drawCalls() + overlay.drawCalls();
        state.counters["update_ms"] = 1000.0 * (frameCpu - renderSeconds) / frames;
        state.counters["render_ms"] = 1000.0 * renderSeconds / frames;
        state.counters["render_wall_ms"] = 1000.0 * renderWall / frames;
        state.counters["peak_rss_mb"] = peakResidentMegabytes();
        state.counters["ground_shadows"] = gl.stats().groundShadows;
        state.counters["meshes"] = gl.stats().meshes;
        state.counters["casters"] = gl.stats().shadowCasters;
        state.SetLabel(scene);
    }
    std::filesystem::remove_all(data);
}

void RenderShippedLevelFrame(benchmark::State& state) {
    renderLevelFrames(state, TESSARO_SHIPPED_CONTENT_DIR, shippedScene);
}
BENCHMARK(RenderShippedLevelFrame)->Unit(benchmark::kMillisecond);

// Arguments: the level's side and the samples of the target (0: no multisampling, to tell the driver's
// share of the memory from the level's).
void RenderLargeLevelFrame(benchmark::State& state) {
    const Tessaro::Bench::LargeLevel level(static_cast<int>(state.range(0)));
    renderLevelFrames(state, level.content(), Tessaro::Bench::LargeLevel::scene, static_cast<int>(state.range(1)));
}
BENCHMARK(RenderLargeLevelFrame)->Args({200, 4})->Args({200, 0})->Unit(benchmark::kMillisecond);

} // namespace
