#include "app/SdlAudioOutput.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

using namespace Platform;
using Tessaro::App::SdlAudioOutput;

namespace {

// The tests pick SDL's audio driver: "disk" writes what the device would play to a file, and a
// driver that does not exist stands for a machine without sound.
class SdlAudioOutputTest : public TestSupport::EngineTest {
protected:
    TestSupport::TempDir folder{"sdl-audio"};
    AudioSystem& audio = engine.addSystem<AudioSystem>(folder.path());

    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    // The device on the disk driver; nullptr when it would not open.
    SdlAudioOutput* openDiskDevice() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (folder.path() / "device.raw").c_str(), 1);
        EXPECT_TRUE(SdlAudioOutput::attachTo(audio)) << SDL_GetError();
        return dynamic_cast<SdlAudioOutput*>(&audio.backend());
    }
    // Waits for a few device buffers (the timeout only guards against a hung driver), closes the
    // device and reads what it played.
    std::vector<float> playedSamples(SdlAudioOutput& output) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (output.framesPlayed() < 8 * 1024 && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_GE(output.framesPlayed(), 8 * 1024);
        audio.setBackend(nullptr); // closes the device, flushing the file
        std::ifstream in(folder.path() / "device.raw", std::ios::binary);
        std::vector<float> samples;
        float sample;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
            samples.push_back(sample);
        }
        return samples;
    }
};

TEST_F(SdlAudioOutputTest, TheDevicePlaysTheMixOfTheModel) {
    SdlAudioOutput* output = openDiskDevice();
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->channels(), 2);

    audio.mixer().setGroupVolume(0, -6.0206f);
    auto& speaker = object("speaker").addComponent<AudioSource>();
    speaker.setClip(audio.clips().add(AudioClip("level", 1, output->sampleRate(), std::vector<float>(4800, 0.5f))));
    speaker.setLoop(true);
    speaker.play();
    const std::vector<float> samples = playedSamples(*output);
    const auto heard =
        std::count_if(samples.begin(), samples.end(), [](float s) { return std::abs(s - 0.25f) < 1e-6f; });
    EXPECT_GE(heard, 2 * 4096) << "the looped clip at half gain, on both channels, of " << samples.size() << " samples";
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) {
        return s == 0.0f || std::abs(s - 0.25f) < 1e-6f;
    })) << "nothing but silence before the start and the clip after it";
}

// While a replay runs its sounds are kept off the device; the track that played already goes on.
TEST_F(SdlAudioOutputTest, VoicesStartedWhileNewOnesAreMutedNeverReachTheDevice) {
    SdlAudioOutput* output = openDiskDevice();
    ASSERT_NE(output, nullptr);
    const int rate = output->sampleRate();
    auto& music = object("music").addComponent<AudioSource>();
    music.setClip(audio.clips().add(AudioClip("music", 1, rate, std::vector<float>(4800, 0.25f))));
    music.setLoop(true);
    music.play();
    output->setNewVoicesMuted(true);
    auto& effects = object("effects").addComponent<AudioSource>();
    effects.setClip(audio.clips().add(AudioClip("effect", 1, rate, std::vector<float>(4800, 0.5f))));
    effects.setLoop(true);
    effects.play();
    frames(2); // the muted voice advances, changes gain and so on: all ignored by the device
    output->setNewVoicesMuted(false);
    EXPECT_TRUE(effects.isPlaying()) << "the model keeps the voice";
    const std::vector<float> samples = playedSamples(*output);
    ASSERT_FALSE(samples.empty());
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](float s) { return std::abs(s - 0.25f) < 1e-6f; }))
        << "the music plays on";
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) {
        return s == 0.0f || std::abs(s - 0.25f) < 1e-6f;
    })) << "nothing of the muted voice";
}

TEST_F(SdlAudioOutputTest, WithoutADeviceTheGameRunsSilentOnTheNullBackendAndSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    TestSupport::LogCapture log;
    EXPECT_FALSE(SdlAudioOutput::attachTo(audio));
    EXPECT_FALSE(SdlAudioOutput::attachTo(audio));
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(&audio.backend()), nullptr);
    EXPECT_EQ(log.count("No audio device"), 1);
    EXPECT_EQ(log.count("the game runs silent"), 1);

    auto& speaker = object("speaker").addComponent<AudioSource>();
    speaker.setClip(audio.clips().add(AudioClip("blip", 1, 48000, std::vector<float>(4800, 0.5f))));
    speaker.play();
    frames(3);
    EXPECT_TRUE(speaker.isPlaying()) << "the model runs on without sound";
}

} // namespace
