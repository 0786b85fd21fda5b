#include "app/HeadlessRun.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace Tessaro::App {

void registerBuiltInScenes() {
    Platform::engine().scenes().registerScene("Empty", [](Platform::Scene&) {});
}

int runHeadless(const HeadlessOptions& options) {
    Platform::Engine engine;
    registerBuiltInScenes();
    if (!engine.scenes().hasScene(options.scene)) {
        Platform::Log::error("There is no scene named \"{}\"", options.scene);
        return 2;
    }
    engine.scenes().loadScene(options.scene);
    engine.runFrame(0.0f); // the load completes at the end of this frame
    for (int i = 0; i < options.frames && !engine.application().quitRequested(); ++i) {
        engine.runFrame(options.frameSeconds);
    }
    engine.application().notifyQuit();
    Platform::Log::info("Ran {} frames of scene \"{}\" headless", engine.time().frameCount() - 1, options.scene);
    return 0;
}

} // namespace Tessaro::App
