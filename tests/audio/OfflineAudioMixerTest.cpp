/*
 * Renders mixer output into memory and compares the samples with values worked out by hand. Most
 * tests start voices directly on a mixer of their own; the fixture goes through the audio system
 * instead, to cover the way from a level in decibels to a gain. Each render() call moves the
 * playing voices on by the frames it returns, so the number, size and order of these calls decide
 * where a voice stands. Output is interleaved: channel c of frame i is at i * channels + c.
 */
#include "audio/AudioFixture.h"

#include "platform/audio/OfflineAudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Platform;

namespace {

// The gain is a linear factor, not decibels. The id is how later calls name the voice, so it must
// be unique within one mixer.
AudioVoice voiceOf(VoiceId id, std::shared_ptr<const AudioClip> clip, float gain = 1.0f, bool loop = false) {
    AudioVoice voice;
    voice.id = id;
    voice.clip = std::move(clip);
    voice.gain = gain;
    voice.loop = loop;
    return voice;
}

// Voices hold their clip through a shared pointer to const, which lets several voices play the
// same samples.
std::shared_ptr<const AudioClip> shared(AudioClip clip) {
    return std::make_shared<const AudioClip>(std::move(clip));
}

// The model drives the mixer: a source on the master group, the master at a level, the clip a sine.
class MixingTest : public AudioTesting::AudioTest {
protected:
    OfflineAudioMixer& mixer() { return static_cast<OfflineAudioMixer&>(audio.backend()); }
    // Must run before mixer() is used, since the cast there is unchecked.
    void SetUp() override { audio.setBackend(std::make_unique<OfflineAudioMixer>(48000, 2)); }
};

// The expected gain is 10^(dB/20): -20 dB gives 0.1, and -6 dB gives 0.5012, which is within 1 %
// of half. At -80 dB the formula would give 0.0001, but the level counts as silence and exactly 0
// is expected.
TEST_F(MixingTest, AClipAtAMasterLevelComesOutAtThatGainOnBothChannels) {
    struct Case {
        float decibels;
        float gain;
        float tolerance; // relative
    };
    const Case cases[] = {
        {-6.0206f, 0.5f, 1e-4f}, // exactly half
        {-6.0f, 0.5f, 0.01f},    // the usual rounding: half within 1 %
        {0.0f, 1.0f, 1e-6f},     {-20.0f, 0.1f, 1e-4f}, {-80.0f, 0.0f, 0.0f},
    };
    std::vector<float> sine(4800);
    for (std::size_t i = 0; i < sine.size(); ++i) {
        // A peak of 0.8 stays below full scale even at 0 dB, so clamping cannot alter the
        // comparison.
        sine[i] = 0.8f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / 48000.0f);
    }
    auto tone = audio.clips().add(AudioClip("tone", 1, 48000, sine));
    AudioSource& speaker = source("speaker", "Master");
    speaker.setClip(tone);
    for (const Case& c : cases) {
        audio.mixer().setFloat("master_volume_key", c.decibels);
        speaker.play();
        const std::vector<float> out = mixer().render(4800);
        float worst = 0;
        for (std::size_t i = 0; i < sine.size(); ++i) {
            worst =
                std::max({worst, std::abs(out[2 * i] - sine[i] * c.gain), std::abs(out[2 * i + 1] - sine[i] * c.gain)});
        }
        // The relative tolerance is scaled by the peak: half gain within 1 % allows 0.8 * 0.5 *
        // 0.01 = 0.004. The constant covers float rounding and is all that remains for the silent
        // case.
        EXPECT_LE(worst, 0.8f * c.gain * c.tolerance + 1e-7f) << c.decibels << " dB";
        speaker.stop();
        // The voice has to be gone before the next case starts, or its tail would be added to that
        // case's output.
        mixer().render(480); // the stop's fade
        EXPECT_EQ(mixer().voiceCount(), 0u);
    }
}

// Mono goes to both channels at full level and is not split between them. Stereo into one channel
// is the average, (0.2 - 0.6) / 2 = -0.2.
TEST(OfflineAudioMixerTest, ChannelsMapMonoToBothAndFoldStereoToMono) {
    auto mono = shared(AudioClip("mono", 1, 48000, std::vector<float>(100, 0.4f)));
    std::vector<float> pairs;
    for (int i = 0; i < 100; ++i) {
        pairs.insert(pairs.end(), {0.2f, -0.6f});
    }
    auto stereo = shared(AudioClip("stereo", 2, 48000, pairs));
    struct Case {
        std::shared_ptr<const AudioClip> clip;
        int channels;
        std::vector<float> frame;
    };
    const Case cases[] = {{mono, 2, {0.4f, 0.4f}}, {stereo, 2, {0.2f, -0.6f}}, {mono, 1, {0.4f}}, {stereo, 1, {-0.2f}}};
    for (const Case& c : cases) {
        OfflineAudioMixer mixer(48000, c.channels);
        mixer.startVoice(voiceOf(1, c.clip));
        const auto out = mixer.render(50);
        for (int ch = 0; ch < c.channels; ++ch) {
            // Reads the last of the 50 frames; for two channels that is index 98 and 99.
            EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(49 * c.channels + ch)], c.frame[static_cast<std::size_t>(ch)])
                << c.clip->name() << " into " << c.channels << " channels";
        }
    }
}

// 0.3 + 0.3 * 0.5 = 0.45, already in the first frame, so a new voice is not faded in. The third
// voice adds 0.9, and the sum of 1.35 is cut to 1.
TEST(OfflineAudioMixerTest, VoicesSumAndTheSumIsClampedToFullScale) {
    OfflineAudioMixer mixer(48000, 1);
    auto clip = shared(AudioTesting::constantClip("c", 0.01, 0.3f));
    mixer.startVoice(voiceOf(1, clip));
    mixer.startVoice(voiceOf(2, clip, 0.5f));
    EXPECT_FLOAT_EQ(mixer.render(1)[0], 0.45f);
    mixer.startVoice(voiceOf(3, clip, 3.0f));
    EXPECT_FLOAT_EQ(mixer.render(1)[0], 1.0f);
}

TEST(OfflineAudioMixerTest, AClipAtAnotherRateIsInterpolatedAndLastsItsLengthInSeconds) {
    // A ramp at half the output rate: every other output frame falls half way between two of its
    // frames, where linear interpolation is exact.
    for (int channels : {1, 2}) {
        std::vector<float> samples;
        for (int i = 0; i < 1000; ++i) {
            samples.push_back(i / 1000.0f);
            if (channels == 2) {
                // The right channel is the negated left one, so swapped or merged channels would
                // be noticed.
                samples.push_back(-i / 1000.0f);
            }
        }
        OfflineAudioMixer mixer(48000, 2);
        mixer.startVoice(voiceOf(1, shared(AudioClip("ramp", channels, 24000, samples)), 0.5f));
        const auto out = mixer.render(2100);
        // Output frame j sits at clip frame j / 2: frame 3 falls at 1.5 and gives 0.5 * 0.0015 =
        // 0.00075. The loop ends at 1997, between clip frames 998 and 999, because past 999 there
        // is no next frame to interpolate towards.
        for (int j = 0; j < 1998; ++j) {
            const float expected = 0.5f * (j / 2.0f) / 1000.0f;
            ASSERT_NEAR(out[static_cast<std::size_t>(2 * j)], expected, 1e-6f) << channels << " channels, frame " << j;
            ASSERT_NEAR(out[static_cast<std::size_t>(2 * j + 1)], channels == 2 ? -expected : expected, 1e-6f);
        }
        EXPECT_EQ(out[2 * 2000], 0.0f) << "1000 frames at 24 kHz last 2000 at 48 kHz";
        EXPECT_EQ(mixer.voiceCount(), 0u);
    }
}

// Five blocks of 63 make 315 frames, so the 100-frame clip wraps at 100, 200 and 300, each time
// inside a block. Output frame 100 must be exactly clip frame 0 again.
TEST(OfflineAudioMixerTest, ALoopingVoiceWrapsWithoutASeam) {
    OfflineAudioMixer mixer(48000, 1);
    auto ramp = shared(AudioTesting::rampClip("ramp", 100));
    mixer.startVoice(voiceOf(1, ramp, 1.0f, true));
    // Blocks that do not divide the clip: the wrap falls inside one.
    std::vector<float> out;
    for (int block = 0; block < 5; ++block) {
        const auto part = mixer.render(63);
        out.insert(out.end(), part.begin(), part.end());
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        ASSERT_FLOAT_EQ(out[i], ramp->sample(static_cast<std::int64_t>(i % 100), 0)) << "frame " << i;
    }
}

// Two voices at 0.5 add up to 1.0. The stopped one fades away and leaves 0.5, while the finished
// one keeps playing what is left of its 0.1 s clip and is still counted at the end.
TEST(OfflineAudioMixerTest, StopsFadeOutButAFinishedVoicePlaysToItsEnd) {
    OfflineAudioMixer mixer(48000, 1);
    auto clip = shared(AudioTesting::constantClip("c", 0.1, 0.5f));
    mixer.startVoice(voiceOf(1, clip));
    mixer.startVoice(voiceOf(2, clip));
    mixer.render(100);
    mixer.endVoice(1, VoiceEnd::Stopped);
    mixer.endVoice(2, VoiceEnd::Finished); // the model's clock ran ahead of this one
    const auto out = mixer.render(480);
    const float rampFrames = OfflineAudioMixer::RampSeconds * 48000;
    for (std::size_t i = 1; i < out.size(); ++i) {
        EXPECT_LE(out[i], out[i - 1] + 1e-6f) << "no step up while fading";
    }
    EXPECT_GT(out[0], 0.9f) << "the fade starts from where the voice was";
    EXPECT_NEAR(out[static_cast<std::size_t>(rampFrames)], 0.5f, 1e-4f) << "the stopped voice is gone after the fade";
    EXPECT_EQ(mixer.voiceCount(), 1u);
    mixer.endVoice(99, VoiceEnd::Stopped); // unknown voices are ignored
}

// A pause fades out first, and the voice moves on during that fade. The place it resumes from is
// therefore 1000 frames plus the fade, not 1000.
TEST(OfflineAudioMixerTest, APausedVoiceKeepsItsPlaceAndResumesFromIt) {
    OfflineAudioMixer mixer(48000, 1);
    auto ramp = shared(AudioTesting::rampClip("ramp", 48000));
    mixer.startVoice(voiceOf(1, ramp));
    mixer.render(1000);
    mixer.pauseVoice(1, true);
    const auto fading = mixer.render(1000);
    const float rampFrames = OfflineAudioMixer::RampSeconds * 48000;
    EXPECT_EQ(fading[static_cast<std::size_t>(rampFrames) + 1], 0.0f);
    mixer.pauseVoice(1, false);
    const auto resumed = mixer.render(1000);
    // It went on through the fade (rampFrames frames) and then stood still.
    const float expected = ramp->sample(1000 + static_cast<std::int64_t>(rampFrames) + 999, 0);
    // Only the last frame is compared, since the fade back in is over by then.
    EXPECT_NEAR(resumed[999], expected, 2e-4f);
}

// The gain goes from 1.0 to 0.2, so half way is 0.6. Reaching that at frame 120 means the glide
// takes about 240 frames, or 5 ms at 48 kHz.
TEST(OfflineAudioMixerTest, GainChangesGlideInsteadOfStepping) {
    OfflineAudioMixer mixer(48000, 1);
    mixer.startVoice(voiceOf(1, shared(AudioTesting::constantClip("c", 1.0, 1.0f)), 1.0f));
    mixer.render(10);
    mixer.setVoiceGain(1, 0.2f);
    const auto out = mixer.render(480);
    EXPECT_GT(out[0], 0.99f);
    EXPECT_NEAR(out[120], 0.6f, 0.01f) << "half way down";
    EXPECT_FLOAT_EQ(out[479], 0.2f);
}

} // namespace
