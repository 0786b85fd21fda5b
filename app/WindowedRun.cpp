#include "app/WindowedRun.h"

#include "app/FrameTimeReadout.h"
#include "app/HeadlessRun.h"
#include "app/SdlEventPump.h"
#include "app/SdlGlWindow.h"
#include "app/render/GlRenderer.h"
#include "app/render/RenderSystem.h"
#include "app/render/UiRenderer.h"
#include "flow/GameModel.h"
#include "platform/Log.h"
#include "platform/rendering/Screen.h"
#include "platform/store/Saves.h"

#include <SDL.h>

#include <chrono>

namespace Tessaro::App {

std::string playableScene(const std::string& scene) {
    GameModel::getInstance(); // the progression of the open saves, to ask the level's gate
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
    std::unique_ptr<SdlGlWindow> window = SdlGlWindow::open({}, error);
    if (!window) {
        Platform::Log::error("Cannot open a window ({}); without a display run: tessaro play --headless", error);
        return 2;
    }
    runtimeOptions.audioDevice = true;
    Runtime runtime(runtimeOptions);
    Platform::Engine& engine = runtime.engine;
    GlRenderer renderer;
    UiRenderer ui(*runtime.content);
    RenderSystem& stage = RenderSystem::of(engine);
    Platform::Screen::setSize(window->drawableSize());
    stage.attach(&renderer, window->drawableSize());
    stage.attachOverlay(&ui);
    if (options.openEveryLevel) {
        runtime.saves->progress().openEveryGateForSession();
    }
    int result = startScene(engine, playableScene(options.scene));
    SdlEventPump events(engine, window->window());
    FrameTimeReadout readout;
    Uint64 last = SDL_GetPerformanceCounter();
    while (result == 0 && events.pump() && !engine.application().quitRequested()) {
        const glm::ivec2 size = window->drawableSize();
        Platform::Screen::setSize(size);
        stage.setTargetSize(size);
        const Uint64 now = SDL_GetPerformanceCounter();
        const float seconds = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        const auto start = std::chrono::steady_clock::now();
        engine.runFrame(seconds);
        const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The swap waits for vsync: not the game's time.
        readout.add(frame - stage.lastRenderSeconds(), stage.lastRenderSeconds(),
                    renderer.drawCalls() + ui.drawCalls(), seconds);
        window->swap();
    }
    stage.detach();
    engine.application().notifyQuit();
    return result;
}

} // namespace Tessaro::App
