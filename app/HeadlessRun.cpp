#include "app/HeadlessRun.h"

#include "platform/Log.h"

namespace Tessaro::App {

int startScene(Platform::Engine& engine, const std::string& scene) {
    if (!engine.scenes().hasScene(scene)) {
        Platform::Log::error("There is no scene named \"{}\"", scene);
        return 2;
    }
    Platform::SceneLoad load = engine.scenes().loadScene(scene);
    engine.runFrame(0.0f);        // the load completes at the end of this frame
    return load.failed() ? 1 : 0; // the loader has said why
}

int runHeadless(Runtime& runtime, const HeadlessOptions& options) {
    Platform::Engine& engine = runtime.engine;
    if (const int failed = startScene(engine, options.scene); failed != 0) {
        return failed;
    }
    for (int i = 0; i < options.frames && !engine.application().quitRequested(); ++i) {
        engine.runFrame(options.frameSeconds);
    }
    engine.application().notifyQuit();
    Platform::Log::info("Ran {} frames of scene \"{}\" headless", engine.time().frameCount() - 1, options.scene);
    return 0;
}

} // namespace Tessaro::App
