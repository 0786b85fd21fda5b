/*
 * Keeps track of the requested music and moves the one source over to it. Requests from the start,
 * the menu event and playPreviousMusic all meet in play, which records the track at once and
 * leaves the change of the source to a delayed switchTo. currentMusic can therefore name a track
 * that is not audible yet.
 */
#include "audio/music/MusicController.h"

#include "flow/GameController.h"
#include "library/engine/EngineTools.h"
#include "library/tools/CommonTools.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Audio::Music {

void MusicController::describe(Platform::Serialization::TypeBuilder<MusicController>& type) {
    type.field("startMusic", &MusicController::startMusic)
        .field("homeMusic", &MusicController::homeMusic)
        .field("audioSource", &MusicController::audioSource)
        .operation("playPreviousMusic", &MusicController::playPreviousMusic);
}

MusicController* MusicController::getInstance() {
    // onCreate normally fills INSTANCE; the search covers calls made while it is empty, and its
    // result is kept for later calls.
    if (!INSTANCE) {
        INSTANCE = Platform::Ref<MusicController>(Platform::engine().findObjectOfType<MusicController>());
    }
    if (!INSTANCE) {
        Platform::Log::info("Music Controller is currently not available.");
        return nullptr;
    }
    return INSTANCE.get();
}

void MusicController::onCreate() {
    INSTANCE = Platform::Ref<MusicController>(this);
}

void MusicController::onStart() {
    // The controller is meant to live for the whole run; its subscription goes with it all the same.
    menuFadeInListener_ =
        onMainMenuFadeInCallback.add(*this, [this](Platform::SceneObject& menu) { onMainMenuFadeIn(menu); });
    play(startMusic);
}

void MusicController::play(const AudioInformation& information) {
    // Just the clips are compared, so the same clip with another volume or delay is ignored too.
    // The first request passes because currentMusic is still empty.
    if (currentMusic && currentMusic->clip == information.clip) {
        return;
    }
    // History follows requests, not sound: if B is still waiting out its delay when C is
    // requested, B becomes the previous track.
    previousMusic = currentMusic;
    currentMusic = information;
    // A newer track wins over one still waiting for its delay, so what plays matches currentMusic.
    pendingSwitch_.stop();
    pendingSwitch_ = Varnel::Engine::EngineTools::executeAfter(
        *this, [this, information] { switchTo(information); }, information.delay);
}

void MusicController::switchTo(const AudioInformation& information) {
    if (!audioSource) {
        Varnel::Tools::CommonTools::throwException<Platform::MissingReferenceException>(this, "audioSource is not set");
    }
    // Stopping first keeps the old track from being heard at the new one's volume.
    audioSource->stop();
    audioSource->setVolume(information.volumeScale);
    audioSource->setClip(information.clip);
    audioSource->play();
}

void MusicController::playPreviousMusic() {
    if (previousMusic) {
        // Copied first: play overwrites previousMusic.
        const AudioInformation previous = *previousMusic;
        // With A previous and B current, a reference to the stored A would turn into B at play's
        // first assignment, and B would be scheduled again.
        play(previous);
    }
}

void MusicController::onMainMenuFadeIn(Platform::SceneObject& menu) {
    if (menu.name() != HOME_MENU_NAME) {
        return;
    }
    const Platform::Store::Level* level =
        Game::GameController::Exists() ? Game::GameController::getInstance().getCurrentLevel() : nullptr;
    // No level counts as none in play, as does an ended or completed one. In other states the
    // current track runs on.
    if (!level || level->state() == Platform::Store::LevelState::Ended ||
        level->state() == Platform::Store::LevelState::Completed) {
        play(homeMusic);
    }
}

} // namespace Tessaro::Audio::Music
