/*
 * Gives a test an engine that loads scenes from the test's own folder. SetUp adds the systems,
 * fills the type registry and attaches the loader; the test then writes its files and calls load,
 * which returns the first error as text. Voices are read back from the null audio backend.
 */
#include "support/ContentFixture.h"

#include "flow/GameRegistration.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/input/PointerInput.h"
#include "platform/particles/ParticleSystemUpdater.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/rendering/VisibilitySystem.h"

namespace TestSupport {

void ContentTest::SetUp() {
    engine.addSystem<Platform::AudioSystem>(content.path() / "audio");
    engine.addSystem<Platform::PhysicsWorld>();
    engine.addSystem<Platform::PointerInput>();
    engine.addSystem<Platform::AnimationSystem>(registry, content.path());
    engine.addSystem<Platform::ParticleSystemUpdater>();
    engine.addSystem<Platform::VisibilitySystem>();
    Tessaro::registerAllTypes(registry);
    loader = std::make_unique<Platform::Serialization::SceneLoader>(registry, content.path());
    loader->attach(engine);
}

std::string ContentTest::load(const std::string& name) {
    // Errors from an earlier load are dropped, so the result comes from this load or the frame
    // that completes it.
    engine.clearReportedErrors();
    engine.scenes().loadScene(name);
    engine.runFrame(1.0f / 60.0f);
    return engine.reportedErrors().empty() ? std::string() : engine.reportedErrors().front();
}

std::vector<std::string> ContentTest::startedVoices() {
    std::vector<std::string> names;
    // The cast is unchecked and relies on the audio system running on the null backend.
    auto& backend = static_cast<Platform::NullAudioBackend&>(audio().backend());
    for (const auto& entry : backend.entries(Platform::NullAudioBackend::Kind::Start)) {
        // Source "Pelko" starting clip "jump" gives "Pelko:jump".
        names.push_back(entry.sourceName + ":" + entry.clip);
    }
    return names;
}

} // namespace TestSupport
