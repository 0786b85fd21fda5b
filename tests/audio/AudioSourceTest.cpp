/*
 * Checks how an AudioSource plays: its main clip and overlapping one-shots, pausing, looping,
 * seeking, gain and what happens when its object or the backend goes away. Time passes only when a
 * test runs frames, so positions are exact multiples of a frame. The tests read two things side by
 * side, the state the source reports and the entries that the null backend recorded. That record
 * keeps growing through a test, so later counts include the earlier entries.
 */
#include "audio/AudioFixture.h"

#include "platform/Errors.h"
#include "platform/audio/Decibels.h"

#include <gtest/gtest.h>

using namespace Platform;
using Kind = NullAudioBackend::Kind;

namespace {

// The expected times below are written as multiples of this step, so it has to match the one that
// frame and frames advance by.
constexpr float Frame = 1.0f / 60.0f;

class AudioSourceTest : public AudioTesting::AudioTest {};

TEST_F(AudioSourceTest, OneShotsOverlapAndAllStopWithTheirSource) {
    AudioSource& speaker = source("speaker");
    AudioSource& other = source("other");
    auto blip = clip("blip", 1.0);
    // Starts before any frame has run, hence the recorded time of 0; the second one-shot comes
    // after six frames, at 0.1 s.
    speaker.playOneShot(blip);
    frames(6);
    speaker.playOneShot(blip, 0.5f);
    other.playOneShot(blip);
    frame();

    const auto starts = record().entries(Kind::Start);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].source.get(), &speaker);
    EXPECT_EQ(starts[0].sourceName, "speaker");
    EXPECT_EQ(starts[0].clip, "blip");
    EXPECT_TRUE(starts[0].oneShot);
    EXPECT_DOUBLE_EQ(starts[0].time, 0.0);
    EXPECT_FLOAT_EQ(starts[0].gain, 1.0f);
    EXPECT_NEAR(starts[1].time, 6 * Frame, 1e-6);
    EXPECT_FLOAT_EQ(starts[1].gain, 0.5f);
    EXPECT_EQ(audio.voicesOf(speaker).size(), 2u) << "the second one-shot does not cut the first";

    speaker.stop();
    // Stops are recorded in the order the voices started, and only for this source's two voices.
    const auto stops = record().entries(Kind::Stop);
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0].voice, starts[0].voice);
    EXPECT_EQ(stops[1].voice, starts[1].voice);
    EXPECT_FALSE(speaker.isPlaying());
    EXPECT_TRUE(other.isPlaying()) << "another source's one-shot plays on";
}

TEST_F(AudioSourceTest, AOneShotEndsByItselfAtTheEndOfItsClip) {
    AudioSource& speaker = source();
    // 0.11 s falls between frame 6 (0.1 s) and frame 7 (about 0.117 s), so the end is noticed in
    // the seventh frame and Finish carries that frame's time, not 0.11.
    speaker.playOneShot(clip("tick", 0.11));
    frames(6);
    EXPECT_TRUE(speaker.isPlaying()) << "0.1 of its 0.11 s have passed";
    frame();
    EXPECT_FALSE(speaker.isPlaying());
    const auto finishes = record().entries(Kind::Finish);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_NEAR(finishes[0].time, 7 * Frame, 1e-6);
    // Running out is recorded as Finish; Stop is kept for voices that are cut off.
    EXPECT_TRUE(record().entries(Kind::Stop).empty());
}

// Plays its source's clip from its per-frame hook, on the frame it is told to.
struct PlayOnFrame : Component {
    AudioSource* source = nullptr;
    std::uint64_t frame = 0;
    // Acts on a single frame number, so play is called once. The source must be set before that
    // frame comes, because it is used without a null check.
    void onFrame() override {
        if (engine().time().frameCount() == frame) {
            source->play();
        }
    }
};

TEST_F(AudioSourceTest, AClipStartedDuringAFrameStartsToAdvanceWithTheNextFrame) {
    AudioSource& speaker = source();
    speaker.setClip(clip("long", 2.0));
    auto& player = speaker.sceneObject().addComponent<PlayOnFrame>();
    player.source = &speaker;
    player.frame = 3;
    frames(3);
    // The start is stamped with the time of the frame it happened in, while the clip's own
    // position is still 0.
    EXPECT_NEAR(record().entries(Kind::Start).at(0).time, 3 * Frame, 1e-6);
    EXPECT_EQ(speaker.time(), 0.0f) << "the frame it started in does not count";
    frame();
    EXPECT_NEAR(speaker.time(), Frame, 1e-6f);
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAroundUntilLoopingIsTurnedOff) {
    AudioSource& music = source("music", "Music");
    music.setClip(clip("bar", 0.25));
    music.setLoop(true);
    music.play();
    EXPECT_EQ(music.time(), 0.0f);
    // 21 frames are 0.35 s; less one pass of 0.25 s, the position is 0.1.
    frames(21); // 0.35 s
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), 0.1f, 1e-4f);

    // Changing the flag on a playing clip sends one Loop entry. Setting it before play sent none,
    // which is why the count is 1.
    music.setLoop(false);
    ASSERT_EQ(record().entries(Kind::Loop).size(), 1u);
    // Eight frames bring the position to 0.233 s, inside the 0.25 s clip. Two more would reach
    // 0.267 s, and without looping the clip ends there.
    frames(8); // 0.1 + 0.133 s: still inside the clip
    EXPECT_TRUE(music.isPlaying());
    frames(2);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(music.time(), 0.0f);
    EXPECT_EQ(record().entries(Kind::Finish).size(), 1u);
}

TEST_F(AudioSourceTest, PauseFreezesWhatPlaysAndUnpauseCarriesOnFromThere) {
    AudioSource& speaker = source();
    speaker.setClip(clip("long", 2.0));
    speaker.play();
    // A second voice on the same source, so that pause and unpause have both a main clip and a
    // one-shot to act on.
    speaker.playOneShot(clip("long", 2.0));
    frames(6);
    EXPECT_NEAR(speaker.time(), 0.1f, 1e-5f);

    speaker.pause();
    EXPECT_FALSE(speaker.isPlaying());
    EXPECT_TRUE(speaker.isPaused());
    EXPECT_EQ(record().entries(Kind::Pause).size(), 2u) << "the clip and the one-shot";
    // Half a second passes, yet the position must stay where pause left it.
    frames(30);
    EXPECT_NEAR(speaker.time(), 0.1f, 1e-5f);

    speaker.unpause();
    EXPECT_TRUE(speaker.isPlaying());
    EXPECT_EQ(record().entries(Kind::Unpause).size(), 2u);
    frames(6);
    EXPECT_NEAR(speaker.time(), 0.2f, 1e-5f);

    speaker.pause();
    // The main clip remains paused; only the new one-shot makes the source count as playing.
    speaker.playOneShot(clip("blip", 1.0));
    EXPECT_TRUE(speaker.isPlaying()) << "a one-shot asked for during the pause plays";
    speaker.play();
    EXPECT_FALSE(speaker.isPaused()) << "play resumes the source and restarts the clip";
    EXPECT_EQ(speaker.time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndASetTimeIsWhereTheNextPlayStarts) {
    AudioSource& speaker = source();
    speaker.setClip(clip("long", 2.0));
    // Nothing plays yet, so this only stores the start position: 1.5 s at 48000 frames per second
    // is frame 72000.
    speaker.setTime(1.5f);
    speaker.play();
    EXPECT_FLOAT_EQ(speaker.time(), 1.5f);
    EXPECT_DOUBLE_EQ(record().entries(Kind::Start).back().frame, 72000.0);
    frames(6);
    // The stored position is used up by one play, so this run starts from 0.
    speaker.play();
    EXPECT_EQ(speaker.time(), 0.0f);
    EXPECT_EQ(record().entries(Kind::Stop).size(), 1u) << "the old run is stopped";
    EXPECT_EQ(audio.voicesOf(speaker).size(), 1u);

    speaker.setTime(0.5f);
    EXPECT_EQ(record().entries(Kind::Seek).size(), 1u) << "a playing clip seeks";
    // A time past the end is pulled back to just inside the 2 s clip, while NaN is refused with an
    // exception.
    speaker.setTime(99.0f);
    EXPECT_LT(speaker.time(), 2.0f) << "clamped into the clip";
    EXPECT_THROW(speaker.setTime(std::nanf("")), ArgumentException);
}

TEST_F(AudioSourceTest, PlayOnEnableStartsWithTheObjectAndDisablingStopsEverything) {
    SceneObject& holder = object("ambience");
    // Switched off before the source is added, so that switching it on later is the event that
    // starts the clip.
    holder.setActive(false);
    auto& ambience = holder.addComponent<AudioSource>();
    ambience.setClip(clip("wind", 5.0));
    ambience.setPlayOnEnable(true);
    ambience.play();
    EXPECT_TRUE(record().record().empty()) << "an inactive source does not play";

    holder.setActive(true);
    EXPECT_TRUE(ambience.isPlaying());
    ambience.playOneShot(clip("gust", 5.0));
    holder.setActive(false);
    EXPECT_EQ(record().entries(Kind::Stop).size(), 2u);
    EXPECT_EQ(audio.voiceCount(), 0u);

    // Enabling starts the clip again, and with the new gust two voices are live. Their stops on
    // destruction raise the total from 2 to 4.
    holder.setActive(true);
    ambience.playOneShot(clip("gust", 5.0));
    engine.destroy(holder);
    // The stops are checked only after a frame has run, which gives the destruction time to take
    // effect.
    frame();
    EXPECT_EQ(record().entries(Kind::Stop).size(), 4u) << "destroying the source stops its clip and one-shots";
    EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(AudioSourceTest, GainIsVolumeScaleTimesVolumeTimesTheGroupsAndFollowsTheMixer) {
    AudioSource& music = source("music", "Music");
    music.setVolume(0.5f);
    // About 0.5 in gain, so the song starts at 0.5 * 0.5 = 0.25 with a volume scale of 1.
    audio.mixer().setFloat("music_volume_key", -6.0206f);
    music.setClip(clip("song", 5.0));
    music.play();
    EXPECT_NEAR(record().entries(Kind::Start).back().gain, 0.25f, 1e-5f);

    // An empty group name means no group of its own; the one-shot starts at its scale of 0.8,
    // since the Music setting does not touch it.
    AudioSource& unrouted = source("unrouted", "");
    unrouted.playOneShot(clip("blip", 1.0), 0.8f);
    EXPECT_NEAR(record().entries(Kind::Start).back().gain, 0.8f, 1e-5f);

    audio.mixer().setFloat("master_volume_key", Decibels::Silence);
    // Voices that already play get a mixer change when the next frame runs, one Gain entry for
    // each voice whose gain differs.
    frame();
    const auto gains = record().entries(Kind::Gain);
    ASSERT_EQ(gains.size(), 2u) << "the master reaches sources without a group too";
    EXPECT_EQ(gains[0].gain, 0.0f);
    EXPECT_EQ(gains[1].gain, 0.0f);
    frame();
    EXPECT_EQ(record().entries(Kind::Gain).size(), 2u) << "only changes are sent";
    EXPECT_TRUE(music.isPlaying()) << "a silent source still plays on";

    EXPECT_THROW(music.setMixerGroup("Ambience"), ArgumentException);
    // Out-of-range volumes are clamped to 1 and not refused, unlike an unknown group name.
    music.setVolume(3.0f);
    EXPECT_EQ(music.volume(), 1.0f);
}

TEST_F(AudioSourceTest, ASourceWithoutAClipOrASystemPlaysNothing) {
    AudioSource& speaker = source();
    speaker.play();
    speaker.playOneShot(nullptr);
    EXPECT_TRUE(record().record().empty());
    // The failed lookup throws and leaves the source without a clip.
    EXPECT_THROW(speaker.setClipName("no_such_clip"), ArgumentException);
    EXPECT_EQ(speaker.clipName(), "");

    Engine bare; // the current engine, without an audio system
    SceneObject& holder = bare.createObject("bare");
    auto& lonely = holder.addComponent<AudioSource>();
    // A clip object can be set directly without an audio system, but looking one up by name needs
    // a system. That is why setClipName throws a different exception here than for an unknown
    // name, although the fixture's library does know blip.
    lonely.setClip(clip("blip", 1.0));
    lonely.play();
    EXPECT_FALSE(lonely.isPlaying());
    EXPECT_THROW(lonely.setClipName("blip"), InvalidOperationException);
}

TEST_F(AudioSourceTest, ANewBackendTakesOverWhatPlaysWhereItIs) {
    AudioSource& speaker = source();
    speaker.setClip(clip("long", 2.0));
    speaker.play();
    frames(30);
    speaker.pause();
    auto replacement = std::make_unique<NullAudioBackend>();
    // Taken before the move, because the unique_ptr is empty afterwards while the object itself
    // stays where it is.
    NullAudioBackend& next = *replacement;
    audio.setBackend(std::move(replacement));
    // The paused voice is handed over as a single entry at its current position: 30 frames are 0.5
    // s, or sample frame 24000.
    ASSERT_EQ(next.record().size(), 1u);
    EXPECT_NEAR(next.record()[0].frame, 24000.0, 1.0);
}

} // namespace
