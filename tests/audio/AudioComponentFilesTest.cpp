/*
 * Loads a scene file holding music and sound effect components and checks what reaches the audio
 * backend. The fixture puts the shipped mixer and three generated clips in place, the scene is
 * loaded and run for a frame, and the player is then triggered from code. The null backend's
 * record of started voices shows which clip came out of which source, so the wiring between
 * objects is tested along with the parsing.
 */
#include "audio/AudioFixture.h"
#include "audio/music/MusicController.h"
#include "audio/soundfx/RandomSoundFXProvider.h"
#include "audio/soundfx/SoundFXPlayer.h"
#include "support/ContentFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tessaro::Audio;
using Kind = Platform::NullAudioBackend::Kind;

namespace {

class AudioComponentFilesTest : public TestSupport::ContentTest {
protected:
    void SetUp() override {
        // The base fixture has to be set up before its audio system is used, and the mixer and
        // clips must exist before a scene refers to them by name.
        ContentTest::SetUp();
        audio().setMixer(Platform::AudioMixer::load(AudioTesting::ShippedAudio / "Mixer.json"));
        for (const char* name : {"theme", "click", "thud"}) {
            audio().clips().add(AudioTesting::constantClip(name, 2.0));
        }
    }
    // The cast is unchecked and holds only while the system runs on the null backend.
    Platform::NullAudioBackend& record() { return static_cast<Platform::NullAudioBackend&>(audio().backend()); }
};

TEST_F(AudioComponentFilesTest, ASceneFileSetsUpMusicAndSoundEffects) {
    writeScene("Menu", R"({"format": 2, "objects": [
      {"id": "audio", "components": [
        {"type": "AudioSource", "mixerGroup": "Music"},
        {"type": "MusicController", "audioSource": {"id": "audio", "type": "AudioSource"},
         "startMusic": {"clip": "theme", "musicType": "Menu", "volumeScale": 0.5, "delay": 0, "priority": 0}}]},
      {"id": "sfx", "components": [
        {"type": "AudioSource", "mixerGroup": "SoundFX"},
        {"type": "SoundFXController", "audioSource": {"id": "sfx", "type": "AudioSource"}}]},
      {"id": "button", "components": [
        {"type": "SoundFXPlayer", "soundType": "UI"},
        {"type": "SoundFXProvider", "sound": {"type": "UI", "clip": "click", "priority": 1}},
        {"type": "RandomSoundFXProvider", "sounds": [{"type": "Impact", "clip": "thud", "volumeScale": 0.25}]}]}
    ]})");
    // load returns the error text, so an empty string means success.
    ASSERT_EQ(load("Menu"), "");
    frame();
    auto* player = engine.findObjectOfType<SoundFX::SoundFXPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->useController);
    EXPECT_TRUE(player->playOnlyHighestPriority);
    // Asks for a type by name; the call without an argument uses the player's own soundType, UI.
    // The two requests therefore pick thud from the random provider and click from the plain one.
    player->play(std::string("Impact"));
    player->play();
    frame();

    std::vector<std::string> started;
    for (const auto& entry : record().entries(Kind::Start)) {
        started.push_back(entry.clip + "@" + entry.sourceName);
    }
    // The order matters: the music started in the first frame, then the effects in the order they
    // were asked for. Both effects come out of the controller's source on sfx, not out of the
    // button.
    EXPECT_EQ(started, (std::vector<std::string>{"theme@audio", "thud@sfx", "click@sfx"}));
    // The scene gives the music source no volume, so 0.5 can only come from the volumeScale of
    // startMusic.
    EXPECT_FLOAT_EQ(Music::MusicController::getInstance()->audioSource->volume(), 0.5f);
}

} // namespace
