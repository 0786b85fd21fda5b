#pragma once

#include "audio/AudioController.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Audio::SoundFX {

// Plays sound effects as overlapping one-shots on its one source, each after its delay, and
// silences them whenever a scene finishes loading so the old scene's sounds do not run on.
class SoundFXController : public AudioController {
public:
    static inline Platform::Ref<SoundFXController> INSTANCE;

    Platform::Ref<Platform::AudioSource> audioSource;

    static void describe(Platform::Serialization::TypeBuilder<SoundFXController>& type);

    // The live controller, found in the loaded scenes if need be; nullptr (logged) when there is none.
    static SoundFXController* getInstance();

    void play(const AudioInformation& information) override;
    void onSceneLoad(Platform::Scene& scene, Platform::LoadSceneMode mode);

protected:
    void onCreate() override;

private:
    Platform::Connection sceneLoadedListener_;
};

} // namespace Tessaro::Audio::SoundFX
