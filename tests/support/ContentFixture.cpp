#include "support/ContentFixture.h"

#include "library/LibraryTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/serialization/EngineTypes.h"
#include "scripting/ScriptingTypes.h"

namespace TestSupport {

void ContentTest::SetUp() {
    engine.addSystem<Platform::AudioSystem>(content.path() / "audio");
    Platform::registerEngineTypes(registry);
    Varnel::registerLibraryTypes(registry);
    Tessaro::registerScriptingTypes(registry);
    loader = std::make_unique<Platform::Serialization::SceneLoader>(registry, content.path());
    loader->attach(engine);
}

std::string ContentTest::load(const std::string& name) {
    engine.clearReportedErrors();
    engine.scenes().loadScene(name);
    engine.runFrame(1.0f / 60.0f);
    return engine.reportedErrors().empty() ? std::string() : engine.reportedErrors().front();
}

} // namespace TestSupport
