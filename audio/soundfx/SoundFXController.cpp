/*
 * Plays sound effects through one audio source shared by all requests. The controller registers
 * itself in INSTANCE when created, and getInstance searches the engine only when that reference is
 * empty. Each request waits out its own delay before it reaches the source, while a scene load
 * stops whatever the source is playing.
 */
#include "audio/soundfx/SoundFXController.h"

#include "library/engine/EngineTools.h"
#include "library/tools/CommonTools.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Audio::SoundFX {

void SoundFXController::describe(Platform::Serialization::TypeBuilder<SoundFXController>& type) {
    type.field("audioSource", &SoundFXController::audioSource);
}

SoundFXController* SoundFXController::getInstance() {
    if (!INSTANCE) {
        // The result is stored, so later calls skip the search for as long as the reference stays
        // valid.
        INSTANCE = Platform::Ref<SoundFXController>(Platform::engine().findObjectOfType<SoundFXController>());
    }
    if (!INSTANCE) {
        Platform::Log::info("SoundFX Controller is currently not available.");
        return nullptr;
    }
    return INSTANCE.get();
}

void SoundFXController::onCreate() {
    // Overwrites any earlier entry, so the controller created last is the one getInstance returns.
    INSTANCE = Platform::Ref<SoundFXController>(this);
    sceneLoadedListener_ = Platform::engine().scenes().sceneLoaded.add(
        [this](Platform::Scene& scene, Platform::LoadSceneMode mode) { onSceneLoad(scene, mode); });
}

void SoundFXController::onSceneLoad(Platform::Scene&, Platform::LoadSceneMode) {
    if (audioSource) {
        audioSource->stop();
    }
}

void SoundFXController::play(const AudioInformation& information) {
    // The delay runs on the controller, so it outlives the scene that asked for the sound.
    Varnel::Engine::EngineTools::executeAfter(
        *this,
        [this, information] {
            // Checked when the delay is over, not when play is called, so a source assigned in the
            // meantime is used.
            if (!audioSource) {
                Varnel::Tools::CommonTools::throwException<Platform::MissingReferenceException>(
                    this, "audioSource is not set");
            }
            audioSource->playOneShot(information.clip, information.volumeScale);
        },
        information.delay);
}

} // namespace Tessaro::Audio::SoundFX
