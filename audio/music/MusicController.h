#pragma once

#include "audio/AudioController.h"
#include "audio/music/MusicInformation.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/serialization/Describe.h"

#include <optional>

namespace Tessaro::Audio::Music {

// Owns the game's one music source and switches tracks with a hard cut after the track's delay.
// It plays the start track first and the home track when the home menu fades in with no level in
// play. Lives on an object that survives scene loads, so a track runs on across scenes.
class MusicController : public AudioController {
public:
    static constexpr const char* HOME_MENU_NAME = "Home Menu";

    static inline Platform::Ref<MusicController> INSTANCE;
    // Raised with a main menu's object when it starts to fade in; the menu controller raises it.
    static inline Platform::ClassEvent<Platform::SceneObject&> onMainMenuFadeInCallback;

    MusicInformation startMusic;
    MusicInformation homeMusic;
    Platform::Ref<Platform::AudioSource> audioSource;
    std::optional<AudioInformation> currentMusic;
    std::optional<AudioInformation> previousMusic;

    static void describe(Platform::Serialization::TypeBuilder<MusicController>& type);

    // The live controller, found in the loaded scenes if need be; nullptr (logged) when there is none.
    static MusicController* getInstance();

    // The same clip as the current track is ignored, so a repeated request does not restart it.
    void play(const AudioInformation& information) override;
    // Twice in a row toggles between the last two tracks.
    void playPreviousMusic();
    void onMainMenuFadeIn(Platform::SceneObject& menu);

protected:
    void onCreate() override;
    void onStart() override;

private:
    void switchTo(const AudioInformation& information);

    Platform::RoutineHandle pendingSwitch_;
    Platform::Connection menuFadeInListener_;
};

} // namespace Tessaro::Audio::Music
