/*
 * Opens the window, builds the runtime and renderers on it, and runs the frame loop until the
 * player or the game quits. Each turn pumps events, takes the window's size, draws one frame
 * through the surface, swaps, and sleeps for what the pacer asks. Time spent in the background or
 * in a replay is dropped by resetting the clock that the next frame's length is measured from.
 */
#include "app/WindowedRun.h"

#include "app/FramePacer.h"
#include "app/FrameTimeReadout.h"
#include "app/HeadlessRun.h"
#include "app/LevelReplay.h"
#include "app/SdlAudioOutput.h"
#include "app/SdlEventPump.h"
#include "app/SdlGlWindow.h"
#include "app/WindowSurface.h"
#include "app/render/GlRenderer.h"
#include "app/render/RenderSystem.h"
#include "app/render/UiRenderer.h"
#include "flow/GameModel.h"
#include "platform/Log.h"
#include "platform/rendering/Screen.h"
#include "platform/store/Saves.h"

#include <SDL.h>

#include <chrono>
#include <utility>

namespace Tessaro::App {

std::string playableScene(const std::string& scene) {
    GameModel::getInstance(); // the progression of the open saves, to ask the level's gate
    // A scene that is not among the levels has no gate to ask, so its name goes back unchanged.
    const Platform::Store::Level* level = Platform::Saves::current().progress().findLevel(scene);
    const std::string why = level ? GameModel::describeLockedLevel(*level) : std::string();
    if (why.empty()) {
        return scene;
    }
    const std::string map = GameModel::createWorldID(GameModel::getWorldIndexFromLevelID(scene));
    Platform::Log::warn("{}; starting on the map {} instead (designers: --open-every-level with a --data-dir)", why,
                        map);
    return map;
}

int runWindowed(RuntimeOptions runtimeOptions, const WindowedOptions& options) {
    std::string error;
    // Single-sampled: the frames are multisampled as the settings say, in the window's surface.
    GlWindowOptions windowOptions;
    windowOptions.samples = 0;
    // Made before the runtime, renderers and surface, and so destroyed after them: the surface
    // needs the OpenGL context to its end.
    std::unique_ptr<SdlGlWindow> window = SdlGlWindow::open(windowOptions, error);
    if (!window) {
        Platform::Log::error("Cannot open a window ({}); without a display run: tessaro play --headless", error);
        return 2;
    }
    runtimeOptions.audioDevice = true;
    Runtime runtime(runtimeOptions);
    Platform::Engine& engine = runtime.engine;
    const Platform::QualitySettings& quality = engine.application().quality();
    GlRenderer renderer;
    UiRenderer ui(*runtime.content);
    WindowSurface surface;
    RenderSystem& stage = RenderSystem::of(engine);
    // The size and the renderers are in place before startScene runs the scene's first code.
    Platform::Screen::setSize(window->drawableSize());
    stage.attach(&renderer, window->drawableSize());
    stage.attachOverlay(&ui);
    // Has to come before playableScene, which would otherwise send a locked level to its map.
    if (options.openEveryLevel) {
        runtime.saves->progress().openEveryGateForSession();
    }
    int result = startScene(engine, playableScene(options.scene));
    SdlEventPump events(engine, window->window());
    // In the background the sound stops at once (the system may suspend the game right after) and
    // no frame runs, so game time stands too; back again, the time away does not count.
    auto* output = dynamic_cast<SdlAudioOutput*>(&runtime.audio.backend());
    bool resumed = false;
    events.onBackground([&](bool background) {
        if (output) {
            output->setDevicePaused(background);
        }
        // Only noted here; the loop resets its clock and the pacer before it runs the next frame.
        resumed = !background;
    });
    FrameTimeReadout readout;
    FramePacer pacer;
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (result == 0 && events.pump() && !engine.application().quitRequested()) {
        const glm::ivec2 size = window->drawableSize();
        if (events.background() || size.x <= 0 || size.y <= 0) {
            // Sleeps until an event comes or 100 ms pass instead of spinning. With a null pointer
            // the event stays queued for the next pump.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        if (std::exchange(resumed, false)) {
            last = SDL_GetPerformanceCounter();
            pacer.restart();
        }
        Platform::Screen::setSize(size);
        if (LevelReplay::requested()) {
            // The replayed frames are not drawn, and the moment they took is no game time.
            stage.detach();
            LevelReplay::runPending(engine);
            stage.attach(&renderer, size);
            stage.attachOverlay(&ui);
            last = SDL_GetPerformanceCounter();
        }
        stage.setTargetSize(size);
        const Uint64 now = SDL_GetPerformanceCounter();
        const float seconds = static_cast<float>(static_cast<double>(now - last) / ticks);
        last = now;
        const auto start = std::chrono::steady_clock::now();
        // quality is a reference, so a changed setting takes effect with the next frame.
        surface.begin(size, quality.antiAliasing());
        engine.runFrame(seconds);
        surface.end();
        // Taken before the swap. The readout gets drawing and the rest apart: a 10 ms frame with 4
        // ms of rendering counts as 6 and 4.
        const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The swap waits for vsync: not the game's time.
        readout.add(frame - stage.lastRenderSeconds(), stage.lastRenderSeconds(), renderer.drawCalls() + ui.drawCalls(),
                    seconds);
        window->swap();
        const double wait =
            pacer.wait(quality.targetFrameRate(), static_cast<double>(SDL_GetPerformanceCounter()) / ticks);
        if (wait > 0.0) {
            // The cast rounds down, so a wait of 0.0079 s sleeps for 7 ms and the delay asked for
            // is never longer than the wait.
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    // The stage belongs to the engine and holds pointers to renderer and ui, which are destroyed
    // before the runtime, so it lets go of them first.
    stage.detach();
    engine.application().notifyQuit();
    return result;
}

} // namespace Tessaro::App
