/*
 * Drives providers, players and one music controller on a stepped engine and checks which track
 * ends up on a single speaker. A player asks for a music type, a matching provider on the same
 * object supplies the track, and the controller puts it on the speaker; some tests hand tracks to
 * the controller directly. Each request is followed by at least one frame before the speaker is
 * read, because a switch takes effect as the engine steps. The null backend's list of voice starts
 * serves where the speaker's present state is not enough, such as proving that a track was never
 * started.
 */
#include "audio/AudioFixture.h"
#include "audio/music/LevelMusicProvider.h"
#include "audio/music/MusicController.h"
#include "audio/music/MusicPlayer.h"
#include "audio/music/MusicProvider.h"
#include "audio/music/WorldMusicProvider.h"
#include "flow/FlowFixture.h"
#include "flow/provider/WorldProvider.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Tessaro::Audio;
using namespace Tessaro::Audio::Music;
using Kind = Platform::NullAudioBackend::Kind;

namespace {

// The raw pointers refer to components and objects the engine owns. A test that destroys one of
// them must not use its pointer afterwards.
class MusicTest : public FlowTesting::FlowTest {
protected:
    // Added as a member initialiser, so the audio system is in the engine before SetUp() creates
    // the first audio source.
    Platform::AudioSystem& audio = engine.addSystem<Platform::AudioSystem>(AudioTesting::ShippedAudio);
    Platform::AudioSource* speaker = nullptr;
    MusicController* music = nullptr;
    Platform::SceneObject* playerObject = nullptr;

    void SetUp() override {
        FlowTest::SetUp();
        Platform::SceneObject& holder = object("Music");
        // Some tests load levels in the middle. The speaker, the controller and the player object
        // are kept across loads so that the pointers stored here stay valid.
        holder.markSurvivesLoads();
        speaker = &holder.addComponent<Platform::AudioSource>();
        speaker->setMixerGroup("Music");
        music = &holder.addComponent<MusicController>();
        music->audioSource = Platform::Ref<Platform::AudioSource>(speaker);
        playerObject = &object("Player");
        playerObject->markSurvivesLoads();
    }

    // The cast is unchecked and relies on the audio system still having its null backend; nothing
    // in this fixture replaces it.
    Platform::NullAudioBackend& record() { return static_cast<Platform::NullAudioBackend&>(audio.backend()); }
    // Ten seconds is longer than the 90 frames the longest wait here takes, so a track does not
    // run out while a test is still looking at it.
    std::shared_ptr<const Platform::AudioClip> clip(const std::string& name, double seconds = 10.0) {
        return audio.clips().add(AudioTesting::constantClip(name, seconds));
    }
    // Takes priority before delay, while the constructor takes volume, delay and then priority.
    // Volume is fixed at 1, so a test that needs another volume builds its MusicInformation
    // directly.
    MusicInformation track(const std::string& name, MusicInformationTypes type, float priority = 0, float delay = 0) {
        return MusicInformation(clip(name), type, 1.0f, delay, priority);
    }
    // Every call adds a further provider to the same object, and the order of the calls matters
    // when priorities are equal.
    MusicProvider& provide(const MusicInformation& information) {
        auto& provider = playerObject->addComponent<MusicProvider>();
        provider.music = information;
        return provider;
    }
    MusicPlayer& player(MusicInformationTypes type) {
        auto& made = playerObject->addComponent<MusicPlayer>();
        made.musicType = type;
        return made;
    }
    // Gives an empty string both when the speaker is stopped and when it has no clip, so comparing
    // with "" means silence.
    std::string playing() const { return speaker->isPlaying() && speaker->clip() ? speaker->clip()->name() : ""; }
    // Counts starts since the beginning of the test, so it also sees a track that was started and
    // then replaced.
    int starts(const std::string& clipName) {
        int count = 0;
        for (const auto& entry : record().entries(Kind::Start)) {
            count += entry.clip == clipName ? 1 : 0;
        }
        return count;
    }
};

// There is no provider for Dialog or for the next type, Level, so the request goes Dialog, Level,
// World and stops at the world track. The menu track lies one step further and must not be
// reached.
TEST_F(MusicTest, FallsBackToMoreGeneralTypesUnlessDisabled) {
    provide(track("world", MusicInformationTypes::World));
    provide(track("menu", MusicInformationTypes::Menu));
    MusicPlayer& dialog = player(MusicInformationTypes::Dialog);
    dialog.fallbackEnabled = false;
    frame();
    dialog.play();
    frame();
    EXPECT_EQ(playing(), "");

    dialog.fallbackEnabled = true;
    dialog.play();
    frame();
    EXPECT_EQ(playing(), "world");
    // The search must not leave the type it ended on in the player, or the next request would
    // start from World.
    EXPECT_EQ(dialog.musicType, MusicInformationTypes::Dialog);
}

// Menu is its own fallback and also the constant that marks the end. Code walking the chain has to
// stop on reaching it, because asking for a further fallback returns Menu again without end.
TEST_F(MusicTest, FallbackChainEndsAtMenu) {
    using T = MusicInformationTypes;
    const std::pair<T, T> chain[] = {
        {T::Event, T::Dialog}, {T::Dialog, T::Level}, {T::Level, T::World}, {T::World, T::Menu}, {T::Menu, T::Menu}};
    for (const auto& [type, fallback] : chain) {
        EXPECT_EQ(MusicInformationTypesExtension::getFallbackType(type), fallback)
            << MusicInformationTypesExtension::getName(type);
    }
    EXPECT_EQ(MusicInformationTypesExtension::NO_FALLBACK_TYPE, T::Menu);
}

// With Level_0_1 in play, the level track is first bound to Level_0_2 and gives no answer, so the
// Level request falls back to the track bound to World_0. Binding it to Level_0_1 makes the same
// request pick the level track.
TEST_F(MusicTest, WorldAndLevelTracksAnswerOnlyForTheCurrentOnes) {
    controller();
    unlockUpTo(1);
    load("Level_0_1");
    // Providers naming a fixed world and level by identifier.
    auto fixed = [&](const std::string& identifier) -> Tessaro::Provider::WorldProvider& {
        auto& made = playerObject->addComponent<Tessaro::Provider::WorldProvider>();
        // Turned off so that the provider goes by worldID and not by whichever level is in play.
        made.currentLevel = false;
        made.worldID = identifier;
        return made;
    };
    auto& levelSource = fixed("Level_0_2"); // another level than the one in play
    auto& worldSource = fixed("World_0");
    auto& levelTrack = playerObject->addComponent<LevelMusicProvider>();
    levelTrack.worldProvider = Platform::Ref<Tessaro::Provider::WorldProvider>(&levelSource);
    levelTrack.music = track("level", MusicInformationTypes::Level);
    auto& worldTrack = playerObject->addComponent<WorldMusicProvider>();
    worldTrack.worldProvider = Platform::Ref<Tessaro::Provider::WorldProvider>(&worldSource);
    worldTrack.music = track("world", MusicInformationTypes::World);
    MusicPlayer& levelPlayer = player(MusicInformationTypes::Level);
    frame();

    levelPlayer.play();
    frame();
    EXPECT_EQ(playing(), "world") << "a level track for another level does not answer";

    // The identifier is looked at again on each request, so changing it is enough and no new
    // provider is needed.
    levelSource.worldID = "Level_0_1";
    levelPlayer.play();
    frame();
    EXPECT_EQ(playing(), "level");
}

// Asking for the track already on the speaker must not restart it: there is one recorded start,
// and the playback position keeps growing past the value read earlier.
TEST_F(MusicTest, RepeatedRequestKeepsTheTrackRunning) {
    provide(track("a", MusicInformationTypes::Menu));
    MusicPlayer& menu = player(MusicInformationTypes::Menu);
    frame();
    menu.play();
    frames(30);
    const float into = speaker->time();
    // If the repeat were recorded, "a" would become its own predecessor and going back would no
    // longer lead to the track before it.
    const auto previous = music->previousMusic->clip; // the empty start track
    menu.play();
    frame();

    EXPECT_EQ(starts("a"), 1);
    EXPECT_GT(speaker->time(), into);
    EXPECT_EQ(music->previousMusic->clip, previous) << "the repeated entry is not recorded";
}

// Both requests are made between the same two frames, yet "a" is remembered as the previous track.
// Going back swaps the two, which is why a second step returns to "b".
TEST_F(MusicTest, PlayPreviousMusicTogglesBetweenTheLastTwoTracks) {
    frame();
    music->play(track("a", MusicInformationTypes::Menu));
    music->play(track("b", MusicInformationTypes::Menu));
    frame();
    EXPECT_EQ(playing(), "b");
    MusicPlayer& any = player(MusicInformationTypes::Menu);
    any.playPreviousMusic();
    frame();
    EXPECT_EQ(playing(), "a");
    any.playPreviousMusic();
    frame();
    EXPECT_EQ(playing(), "b");
}

// The delay of 1 s is 60 frames. After 30 the old track must still be there, and after 62 the new
// one has taken over with its own volume of 0.5.
TEST_F(MusicTest, SwitchIsAHardCutAfterTheDelay) {
    frame();
    music->play(track("a", MusicInformationTypes::Menu));
    frame();
    music->play(MusicInformation(clip("b"), MusicInformationTypes::Menu, 0.5f, 1.0f, 0));
    frames(30);
    EXPECT_EQ(playing(), "a") << "the old track runs on during the delay";
    frames(32);
    EXPECT_EQ(playing(), "b");
    EXPECT_FLOAT_EQ(speaker->volume(), 0.5f);
    // A cross-fade would show up as two voices on the speaker at this point.
    EXPECT_EQ(audio.voicesOf(*speaker).size(), 1u) << "no cross-fade";
}

// 90 frames are 1.5 s, well past the slow track's delay of 1 s. Zero starts therefore shows that
// the waiting track was dropped, not merely heard for a moment and replaced.
TEST_F(MusicTest, NewerTrackWinsOverOneStillInItsDelay) {
    frame();
    music->play(track("slow", MusicInformationTypes::Menu, 0, 1.0f));
    music->play(track("fast", MusicInformationTypes::Menu));
    frames(90);
    EXPECT_EQ(playing(), "fast");
    EXPECT_EQ(starts("slow"), 0);
}

// The track is set before any frame has run, and nothing calls play(): the controller takes it up
// by itself when it starts.
TEST_F(MusicTest, StartMusicPlaysBeforeTheFirstFrame) {
    music->startMusic = track("start", MusicInformationTypes::Menu);
    frames(2);
    EXPECT_EQ(playing(), "start");
}

// Two conditions are tested apart: the menu fading in must be the home menu, and no level may be
// running or paused. Having no level at all and having an ended one both allow the switch.
TEST_F(MusicTest, HomeMenuSwitchesOnlyWhenNoLevelIsInPlay) {
    music->homeMusic = track("home", MusicInformationTypes::Menu);
    auto fadeIn = [&](const std::string& name) {
        // The objects raised here differ only in their name, so the name is what tells the home
        // menu from another one.
        Platform::SceneObject& menu = object(name);
        MusicController::onMainMenuFadeInCallback.raise(menu);
        frame();
    };
    FlowTesting::GameController& flow = controller();
    fadeIn("Home Menu");
    EXPECT_EQ(playing(), "home") << "no current level";

    load("Level_0_0");
    music->play(track("level", MusicInformationTypes::Level));
    frame();
    fadeIn("Home Menu");
    EXPECT_EQ(playing(), "level") << "running";
    flow.pauseCurrentLevel();
    fadeIn("Home Menu");
    EXPECT_EQ(playing(), "level") << "paused";
    flow.finishCurrentLevel(false);
    // The level has ended by now, so only the menu's name can hold the switch back.
    fadeIn("Settings Menu");
    EXPECT_EQ(playing(), "level") << "another menu";
    fadeIn("Home Menu");
    EXPECT_EQ(playing(), "home") << "ended";
}

// Priorities are 2, 5 and 5. The two equal ones are settled by the order in which the providers
// were added, and the losers must not start even briefly.
TEST_F(MusicTest, OnlyTheHighestPriorityTrackPlays) {
    provide(track("low", MusicInformationTypes::World, 2));
    provide(track("high", MusicInformationTypes::World, 5));
    provide(track("tie", MusicInformationTypes::World, 5));
    MusicPlayer& world = player(MusicInformationTypes::World);
    frame();
    world.play();
    frame();
    EXPECT_EQ(playing(), "high") << "the first of equal priorities wins";
    EXPECT_EQ(starts("low") + starts("tie"), 0);
}

// Playing by name uses the named type for one request and then puts the configured one back. Names
// are case-sensitive: "Event" is accepted, while "event" throws and leaves the type as it was.
TEST_F(MusicTest, PlayByNameRestoresTheTypeAndRejectsUnknownNames) {
    provide(track("event", MusicInformationTypes::Event));
    MusicPlayer& menu = player(MusicInformationTypes::Menu);
    frame();
    menu.play(std::string("Event"));
    frame();
    EXPECT_EQ(playing(), "event");
    EXPECT_EQ(menu.musicType, MusicInformationTypes::Menu);
    EXPECT_THROW(menu.play(std::string("event")), Platform::ArgumentException);
    EXPECT_EQ(menu.musicType, MusicInformationTypes::Menu);
}

TEST_F(MusicTest, WithoutControllerThePlayerDoesNothing) {
    // The speaker sits on the same object, so from here on neither music nor speaker may be used.
    // The next frame lets the destruction take effect before getInstance() is asked.
    engine.destroy(music->sceneObject());
    frame();
    provide(track("a", MusicInformationTypes::Menu));
    MusicPlayer& menu = player(MusicInformationTypes::Menu);
    frame();
    EXPECT_EQ(MusicController::getInstance(), nullptr);
    EXPECT_NO_THROW(menu.play());
    EXPECT_NO_THROW(menu.playPreviousMusic());
}

} // namespace
