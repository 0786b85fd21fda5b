#include "app/HeadlessRun.h"

#include "platform/Log.h"

namespace Tessaro::App {

int runHeadless(Runtime& runtime, const HeadlessOptions& options) {
    Platform::Engine& engine = runtime.engine;
    if (!engine.scenes().hasScene(options.scene)) {
        Platform::Log::error("There is no scene named \"{}\"", options.scene);
        return 2;
    }
    Platform::SceneLoad load = engine.scenes().loadScene(options.scene);
    engine.runFrame(0.0f); // the load completes at the end of this frame
    if (load.failed()) {
        return 1; // the loader has said why
    }
    for (int i = 0; i < options.frames && !engine.application().quitRequested(); ++i) {
        engine.runFrame(options.frameSeconds);
    }
    engine.application().notifyQuit();
    Platform::Log::info("Ran {} frames of scene \"{}\" headless", engine.time().frameCount() - 1, options.scene);
    return 0;
}

} // namespace Tessaro::App
